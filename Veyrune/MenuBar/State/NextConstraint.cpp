#include "Veyrune/MenuBar/State/NextConstraint.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <algorithm>

namespace {

void earliestAhead(
    const QList<std::optional<QDateTime>>& starts, const QDateTime& now, std::optional<QDateTime>& into)
{
    for (const auto& start : starts)
        if (start && *start > now && (!into || *start < *into))
            into = start;
}

} // namespace

NextConstraint NextConstraint::find(const QList<std::optional<QDateTime>>& eventStarts,
    const QList<std::optional<QDateTime>>& appointmentStarts, const QDateTime& now, const QTimeZone& zone)
{
    NextConstraint found;
    earliestAhead(eventStarts, now, found.start);
    earliestAhead(appointmentStarts, now, found.start);
    QDateTime end
        = found.start.value_or(LocalCalendar::at(now.toTimeZone(zone).date(), QTime(23, 59, 59), zone));
    if (!end.isValid())
        end = now.addSecs(86400);
    found.availableMinutes = std::max<qint64>(0, now.msecsTo(end) / 60000);
    return found;
}
