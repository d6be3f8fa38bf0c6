#include "TrackedTime.h"

#include "Veyrune/Models/ItemFamily.h"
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
    return visitFamily(kind, [](auto family) { return decltype(family)::timerServerColumn.toString(); });
}

} // namespace TrackedTime
