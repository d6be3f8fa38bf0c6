#pragma once

#include "CombinedItem.h"
#include "FamilyMember.h"

#include "Veyrune/Models/ItemKind.h"

#include <QList>
#include <QSet>

// The per-kind lists of the sidebar as it computed them for the "All" view
// (each kind in the goals' sort mode).
struct KindLists
{
    QList<LocalGoal*> goals;
    QList<LocalGoal*> sharedGoals;
    QList<LocalTask*> tasks;
    QList<LocalTask*> sharedTasks;
    QList<LocalHabit*> habits;
    QList<LocalHabit*> sharedHabits;
    QList<LocalEvent*> events;
    QList<LocalEvent*> sharedEvents;
    QList<LocalAppointment*> appointments;
    QList<LocalAppointment*> sharedAppointments;
    QList<LocalOdyssey*> odysseys;
    QList<LocalReminder*> reminders;

    // The user's own items of the family.
    template <typename Family>
    const QList<typename Family::Item*>& own() const
    {
        return memberOf<Family>(goals, tasks, habits, events, appointments, odysseys, reminders);
    }
};

namespace CombinedList {

// Every shown kind's own list and then its shared list, goals, tasks, habits,
// events, appointments, odysseys, reminders; under `completed` only the items
// whose status is "done"; in the mixed order of `mode` (equal manual ranks:
// the older change first; no rank between priority and title).
QList<CombinedItem> combinedItems(
    const KindLists& lists, const QSet<ItemKind>& shownKinds, GoalSortMode mode, const QDateTime& now);

} // namespace CombinedList
