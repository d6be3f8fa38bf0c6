#pragma once

#include "GoalSortMode.h"
#include "ItemListFilter.h"
#include "SortKeys.h"

#include <QList>
#include <QSet>
#include <QUuid>

class LocalTask;
class ModelContext;

// The sidebar's task lists: the goal lists' design with the task's own
// priority and exact target date. The window hides no done task: unlike a
// done goal, a done task stays listed.
namespace TaskLists {

QList<LocalTask*> standaloneTasks(const QList<LocalTask*>& tasksAll);
// Filtered; under `completed` only the done tasks, newest change first;
// otherwise every task but the done ones in `hiddenCompleted`, in the mode's order.
QList<LocalTask*> sortedTasks(ModelContext& context, const QList<LocalTask*>& tasksAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted = {});
// Shared tasks outside odysseys, filtered, in query order, done ones included.
QList<LocalTask*> sharedTasks(
    ModelContext& context, const QList<LocalTask*>& tasksAll, const ItemListFilter& filter);

SortKeys sortKeysOf(const LocalTask& task, GoalSortMode mode);

} // namespace TaskLists
