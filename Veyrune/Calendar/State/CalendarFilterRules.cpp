#include "CalendarFilterRules.h"

#include "Veyrune/Models/ItemKind.h"

#include <algorithm>

QStringList CalendarFilterSelection::entityTypeNames()
{
    QStringList names;
    for (const ItemKind kind : { ItemKind::goal, ItemKind::task, ItemKind::event, ItemKind::appointment,
             ItemKind::reminder, ItemKind::habit, ItemKind::odyssey })
        names.append(ItemKinds::title(kind));
    return names;
}

CalendarFilterSelection CalendarFilterSelection::everything()
{
    const QStringList names = entityTypeNames();
    return { QSet<QString>(names.cbegin(), names.cend()), {}, {} };
}

bool CalendarFilterSelection::passes(const CalendarEventItem& item) const
{
    if (item.isPeriod())
        return true;
    if (const auto category = item.categoryId(); category && hiddenCategoryIds.contains(*category))
        return false;
    const QList<QUuid> tags = item.tagIds();
    return std::none_of(
        tags.cbegin(), tags.cend(), [this](const QUuid& tag) { return hiddenTagIds.contains(tag); });
}

void sortCalendarItems(QList<CalendarEventItem>& items)
{
    QList<std::pair<DayOrder, qsizetype>> order;
    order.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        order.append({ DayOrder::of(std::as_const(items)[i]), i });
    std::stable_sort(
        order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    CalendarEventItem* const unsorted = items.data();
    QList<CalendarEventItem> sorted;
    sorted.reserve(items.size());
    for (const auto& [key, index] : order)
        sorted.append(std::move(unsorted[index]));
    items = std::move(sorted);
}
