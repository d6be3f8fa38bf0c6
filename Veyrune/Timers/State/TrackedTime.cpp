#include "TrackedTime.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace TrackedTime {

Window today(const QDateTime& now, const QTimeZone& zone)
{
    const QDate date = now.toTimeZone(zone).date();
    const QDateTime start = LocalCalendar::startOfDay(date, zone);
    const QDateTime end = LocalCalendar::startOfDay(date.addDays(1), zone);
    return { start, end.isValid() ? end : now };
}

QString itemColumn(ItemKind kind)
{
    switch (kind) {
    case ItemKind::goal:
        return QStringLiteral("goal_id");
    case ItemKind::task:
        return QStringLiteral("task_id");
    case ItemKind::habit:
        return QStringLiteral("habit_id");
    default:
        // No other kind is timed.
        return {};
    }
}

} // namespace TrackedTime
