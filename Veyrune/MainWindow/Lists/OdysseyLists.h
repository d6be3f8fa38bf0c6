#pragma once

#include "GoalSortMode.h"
#include "SortKeys.h"

#include <QList>

class LocalOdyssey;
class LocalReminder;

// The sidebar's odyssey and reminder lists. Neither honours the category and
// tag filters; reminders ignore the sort modes as well.
namespace OdysseyLists {

// Not deleted and, under `completed`, with a status of exactly "completed".
bool isListed(const LocalOdyssey& odyssey, GoalSortMode mode);
// Those listed under the mode: under `completed` newest change first,
// otherwise in the mode's order.
QList<LocalOdyssey*> sortedOdysseys(const QList<LocalOdyssey*>& odysseysAll, GoalSortMode mode);
// Not deleted, in query order, completed ones included.
QList<LocalReminder*> liveReminders(const QList<LocalReminder*>& remindersAll);

SortKeys sortKeysOf(const LocalOdyssey& odyssey, GoalSortMode mode);

} // namespace OdysseyLists
