#include "OdysseyLists.h"

#include "ItemOrder.h"

#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"

namespace OdysseyLists {

bool isListed(const LocalOdyssey& odyssey, GoalSortMode mode)
{
    if (odyssey.deletedAt())
        return false;
    return mode != GoalSortMode::completed || odyssey.status() == u"completed";
}

QList<LocalOdyssey*> sortedOdysseys(const QList<LocalOdyssey*>& odysseysAll, GoalSortMode mode)
{
    QList<LocalOdyssey*> odysseys;
    for (LocalOdyssey* odyssey : odysseysAll) {
        if (isListed(*odyssey, mode))
            odysseys.append(odyssey);
    }
    ItemOrder::sort(
        odysseys, mode, [mode](const LocalOdyssey* odyssey) { return sortKeysOf(*odyssey, mode); });
    return odysseys;
}

QList<LocalReminder*> liveReminders(const QList<LocalReminder*>& remindersAll)
{
    QList<LocalReminder*> reminders;
    for (LocalReminder* reminder : remindersAll) {
        if (!reminder->deletedAt())
            reminders.append(reminder);
    }
    return reminders;
}

SortKeys sortKeysOf(const LocalOdyssey& odyssey, GoalSortMode mode)
{
    SortKeys keys = SortKeys::basic(odyssey, mode);
    keys.priority = odyssey.priority().value_or(0);
    keys.dueDate = SortKeys::dateOrDistantFuture(odyssey.dueDate());
    return keys;
}

} // namespace OdysseyLists
