#include "Veyrune/Timeline/State/TimelineLayout.h"

#include "Veyrune/Timeline/State/TimelineGeometry.h"

#include <algorithm>

namespace TimelineLayout {

namespace {

using Case = CalendarEventItem::Case;

bool isTimed(const CalendarEventItem& item)
{
    return !item.isPeriod() && item.itemCase() != Case::reminder;
}

// Items without an end overlap nothing; touching items do not overlap.
bool overlap(const CalendarEventItem& a, const CalendarEventItem& b)
{
    const auto aEnd = a.endDate();
    const auto bEnd = b.endDate();
    return aEnd && bEnd && a.startDate() < *bEnd && b.startDate() < *aEnd;
}

QList<QList<CalendarEventItem>> groupsOf(QList<CalendarEventItem> items)
{
    std::stable_sort(items.begin(), items.end(),
        [](const auto& a, const auto& b) { return a.startDate() < b.startDate(); });
    QList<QList<CalendarEventItem>> groups;
    for (const CalendarEventItem& item : std::as_const(items)) {
        const auto joined = std::find_if(groups.begin(), groups.end(), [&](const auto& group) {
            return std::any_of(
                group.begin(), group.end(), [&](const auto& member) { return overlap(item, member); });
        });
        if (joined != groups.end())
            joined->append(item);
        else
            groups.append({ item });
    }
    return groups;
}

QList<CalendarEventItem> itemsWhere(const QList<CalendarEventItem>& events, auto keep)
{
    QList<CalendarEventItem> kept;
    std::copy_if(events.begin(), events.end(), std::back_inserter(kept), keep);
    return kept;
}

} // namespace

double bandHeight(double timelineHeight)
{
    return timelineHeight - TimelineGeometry::topPadding - 4.0;
}

QList<ProcessedEvent> processedEvents(const QList<CalendarEventItem>& events, double timelineHeight)
{
    const double band = bandHeight(timelineHeight);
    QList<ProcessedEvent> processed;
    for (const auto& group : groupsOf(itemsWhere(events, isTimed))) {
        const int members = int(group.size());
        const double slot = band / members;
        for (int row = 0; row < members; ++row)
            processed.append({ group[row], { row, members, slot * row, slot - 2.0 } });
    }
    return processed;
}

QList<CalendarEventItem> reminderEvents(const QList<CalendarEventItem>& events)
{
    return itemsWhere(events, [](const auto& item) { return item.itemCase() == Case::reminder; });
}

QList<CalendarEventItem> zoneEvents(const QList<CalendarEventItem>& events)
{
    return itemsWhere(events, [](const auto& item) { return item.isPeriod(); });
}

} // namespace TimelineLayout
