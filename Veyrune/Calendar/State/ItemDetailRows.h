#pragma once

#include "CalendarSources.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// The property rows of the calendar's item detail, as data: one row builder
// over each kind's table. A step shows its parent's rows; sleep, unavailable
// periods and holidays have none.
struct DetailRow
{
    QString label;
    QString value;

    friend bool operator==(const DetailRow&, const DetailRow&) = default;
};

QList<DetailRow> detailRows(const CalendarEventItem& item, const CalendarSources& sources,
    bool use24HourFormat, const QTimeZone& zone = QTimeZone::systemTimeZone());

// "None" for no status, "Not Started" for "todo" in any case, else the
// words of the text capitalised ("in_progress" → "In Progress").
QString statusLabel(const std::optional<QString>& status);
