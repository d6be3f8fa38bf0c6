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

QString itemColumn(TimedItem::Kind kind)
{
    switch (kind) {
    case TimedItem::Kind::Goal:
        return QStringLiteral("goal_id");
    case TimedItem::Kind::Task:
        return QStringLiteral("task_id");
    case TimedItem::Kind::Habit:
        return QStringLiteral("habit_id");
    }
    return {};
}

} // namespace TrackedTime
