#pragma once

#include "GoalSortMode.h"
#include "ItemListFilter.h"

#include <QList>

class LocalHabit;
class ModelContext;

// The sidebar's habit lists. Habits keep the query's order (newest change
// first) in every mode; the sort mode only chooses archived or not.
namespace HabitLists {

// Exactly "archived"; any other text (capitalised, empty) is not.
bool isArchived(const LocalHabit& habit);

QList<LocalHabit*> standaloneHabits(const QList<LocalHabit*>& habitsAll);
// Filtered; under `completed` only the archived habits, otherwise the others.
QList<LocalHabit*> filteredHabits(ModelContext& context, const QList<LocalHabit*>& habitsAll,
    const ItemListFilter& filter, GoalSortMode mode);
// Shared habits outside odysseys, filtered, every status, query order.
QList<LocalHabit*> sharedHabits(
    ModelContext& context, const QList<LocalHabit*>& habitsAll, const ItemListFilter& filter);

} // namespace HabitLists
