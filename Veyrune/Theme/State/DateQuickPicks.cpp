#include "DateQuickPicks.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace DateQuickPicks {

QDateTime today(const QDateTime& now, const QTimeZone& zone)
{
    return LocalCalendar::startOfDay(now.toTimeZone(zone).date(), zone);
}

std::optional<QDateTime> tomorrow(const QDateTime& now, const QTimeZone& zone)
{
    const QDate next = now.toTimeZone(zone).date().addDays(1);
    if (!next.isValid())
        return std::nullopt;
    const QDateTime start = LocalCalendar::startOfDay(next, zone);
    return start.isValid() ? std::optional(start) : std::nullopt;
}

} // namespace DateQuickPicks
