#include "CombinedList.h"

#include "ItemOrder.h"

namespace {

template <typename Item>
void append(QList<CombinedItem>& items, const QList<Item*>& list)
{
    for (Item* item : list)
        items.append(CombinedItem(item));
}

} // namespace

namespace CombinedList {

QList<CombinedItem> combinedItems(
    const KindLists& lists, const QSet<ItemKind>& shownKinds, GoalSortMode mode, const QDateTime& now)
{
    QList<CombinedItem> items;
    const auto shown = [&](ItemKind kind) { return shownKinds.contains(kind); };
    if (shown(ItemKind::goal)) {
        append(items, lists.goals);
        append(items, lists.sharedGoals);
    }
    if (shown(ItemKind::task)) {
        append(items, lists.tasks);
        append(items, lists.sharedTasks);
    }
    if (shown(ItemKind::habit)) {
        append(items, lists.habits);
        append(items, lists.sharedHabits);
    }
    if (shown(ItemKind::event)) {
        append(items, lists.events);
        append(items, lists.sharedEvents);
    }
    if (shown(ItemKind::appointment)) {
        append(items, lists.appointments);
        append(items, lists.sharedAppointments);
    }
    if (shown(ItemKind::odyssey))
        append(items, lists.odysseys);
    if (shown(ItemKind::reminder))
        append(items, lists.reminders);
    if (mode == GoalSortMode::completed)
        items.removeIf([](const CombinedItem& item) { return !item.isDone(); });
    ItemOrder::sort(
        items, mode, [&](const CombinedItem& item) { return item.sortKeys(mode, now); },
        OrderRules::mixedList());
    return items;
}

} // namespace CombinedList
