#include "ItemTimes.h"

#include "TimeOfDayType.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

QDateTime ItemTimes::atStartHour(const QDateTime& day, const QTimeZone& zone) const
{
    if (!timeOfDayType || !day.isValid())
        return day;
    const int hour = TimeOfDay::hourRange(timeOfDayType, customStartTime, customEndTime, zone).start;
    const QDateTime placed = LocalCalendar::at(day.toTimeZone(zone).date(), QTime(hour, 0), zone);
    return placed.isValid() ? placed : day;
}
