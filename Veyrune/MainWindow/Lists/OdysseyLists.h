#pragma once

#include "GoalSortMode.h"
#include "SortKeys.h"

#include <QList>

class LocalOdyssey;
class LocalReminder;

// The sidebar's odyssey and reminder lists. Neither honours the category and
// tag filters; reminders ignore the sort modes as well.
namespace OdysseyLists {

// Not deleted; under `completed` only those whose status is exactly
// "completed", newest change first; otherwise all of them in the mode's order.
QList<LocalOdyssey*> sortedOdysseys(const QList<LocalOdyssey*>& odysseysAll, GoalSortMode mode);
// Not deleted, in query order, completed ones included.
QList<LocalReminder*> liveReminders(const QList<LocalReminder*>& remindersAll);

SortKeys sortKeysOf(const LocalOdyssey& odyssey, GoalSortMode mode);

} // namespace OdysseyLists
