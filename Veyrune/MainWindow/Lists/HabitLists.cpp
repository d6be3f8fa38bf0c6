#include "HabitLists.h"

#include "FilterNarrowing.h"

#include "Veyrune/Models/LocalHabit.h"

namespace HabitLists {

bool isArchived(const LocalHabit& habit)
{
    return habit.statusRaw() == u"archived";
}

QList<LocalHabit*> standaloneHabits(const QList<LocalHabit*>& habitsAll)
{
    return FilterNarrowing::outsideOdysseys(habitsAll, false);
}

QList<LocalHabit*> filteredHabits(ModelContext& context, const QList<LocalHabit*>& habitsAll,
    const ItemListFilter& filter, GoalSortMode mode)
{
    QList<LocalHabit*> habits = FilterNarrowing::narrowed(context, standaloneHabits(habitsAll), filter);
    const bool archivedOnly = mode == GoalSortMode::completed;
    habits.removeIf([archivedOnly](const LocalHabit* habit) { return isArchived(*habit) != archivedOnly; });
    return habits;
}

QList<LocalHabit*> sharedHabits(
    ModelContext& context, const QList<LocalHabit*>& habitsAll, const ItemListFilter& filter)
{
    return FilterNarrowing::narrowed(context, FilterNarrowing::outsideOdysseys(habitsAll, true), filter);
}

} // namespace HabitLists
