#include "TrackedTime.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Timers/State/TimerKindRules.h"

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
    return visitTimerRules(kind, [](auto rules) { return rules.timerServerColumn.toString(); });
}

} // namespace TrackedTime
