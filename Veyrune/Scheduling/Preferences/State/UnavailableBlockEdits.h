#pragma once

#include <QList>
#include <QString>
#include <QTime>

// What a block's editor card does to the block: its weekday toggles and the
// time its clock pickers show for a stored text.
namespace UnavailableBlockEdits {

// A day not chosen joins the list, which is then sorted; a chosen day leaves
// it, every copy of it, the others keeping their order.
QList<qint64> toggledDay(QList<qint64> days, qint64 day);
bool hasDay(const QList<qint64>& days, qint64 day);

// The stored "HH:mm" text as a picker shows it; a missing or unreadable text
// shows 09:00 (for the end too) and stays as stored until a time is picked.
QTime shownTime(const QString& text);

} // namespace UnavailableBlockEdits
