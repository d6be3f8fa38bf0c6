#pragma once

#include "TimeTrackingFigures.h"
#include "TimeTrackingItem.h"
#include "TrackedSession.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>

// What the time-tracking screen's export menu produces from the loaded sessions.
namespace TimeTrackingExport {

// One line per session, newest first, with a header line; times in ISO-8601 UTC.
QByteArray csv(const QList<TrackedSession>& sessions);
// {"item": {...}, "sessions": [...]}, with the backend's column names.
QByteArray json(const TimeTrackingItem& item, const QList<TrackedSession>& sessions);
// A plain-text summary of the figures, to paste anywhere.
QString report(const TimeTrackingItem& item, const TimeTrackingFigures& figures);
// The export's suggested file name: the item's id and the format's
// extension. The title, which a partner may have written, is not a name for
// a file: the export shows it inside.
QString fileName(const TimeTrackingItem& item, QLatin1StringView extension);

} // namespace TimeTrackingExport
