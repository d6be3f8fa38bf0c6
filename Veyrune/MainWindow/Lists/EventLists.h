#pragma once

#include "FilterNarrowing.h"
#include "GoalSortMode.h"
#include "ItemOrder.h"
#include "ItemStatus.h"

// The sidebar's event and appointment lists: one set of rules for both kinds
// (the filters find each one's links through its family). An item is
// completed when its status is "done", cancelled when its lifecycle status is
// "cancelled", open when it is neither; a cancelled item that is not done is
// listed in no mode.
namespace EventLists {

template <typename Item>
bool isCompleted(const Item& item)
{
    return ItemStatus::isDone(item.status());
}

template <typename Item>
bool isOpen(const Item& item)
{
    return !isCompleted(item) && !ItemStatus::isCancelled(item.lifecycleStatus());
}

// Not shared, not deleted, in no odyssey; query order.
template <typename Item>
QList<Item*> standalone(const QList<Item*>& all)
{
    QList<Item*> kept;
    for (Item* item : FilterNarrowing::outsideOdysseys(all, false)) {
        if (!item->deletedAt())
            kept.append(item);
    }
    return kept;
}

// Under `completed` the completed items, in every other mode the open ones.
template <typename Item>
QList<Item*> keptFor(QList<Item*> items, GoalSortMode mode)
{
    items.removeIf([mode](const Item* item) {
        return mode == GoalSortMode::completed ? !isCompleted(*item) : !isOpen(*item);
    });
    return items;
}

template <typename Item>
SortKeys sortKeysOf(const Item& item, GoalSortMode mode)
{
    SortKeys keys = SortKeys::basic(item, mode);
    keys.priority = item.priority().value_or(0);
    keys.dueDate = SortKeys::dateOrDistantFuture(item.targetDate());
    return keys;
}

// The own list: filtered, kept for the mode and in the mode's order.
template <typename Item>
QList<Item*> sorted(
    ModelContext& context, const QList<Item*>& all, const ItemListFilter& filter, GoalSortMode mode)
{
    QList<Item*> items = keptFor(FilterNarrowing::narrowed(context, standalone(all), filter), mode);
    ItemOrder::sort(items, mode, [mode](const Item* item) { return sortKeysOf(*item, mode); });
    return items;
}

// The shared list: filtered and kept for the mode like the own list, but in
// query order whatever the mode.
template <typename Item>
QList<Item*> shared(
    ModelContext& context, const QList<Item*>& all, const ItemListFilter& filter, GoalSortMode mode)
{
    QList<Item*> items;
    for (Item* item : FilterNarrowing::outsideOdysseys(all, true)) {
        if (!item->deletedAt())
            items.append(item);
    }
    return keptFor(FilterNarrowing::narrowed(context, items, filter), mode);
}

} // namespace EventLists
