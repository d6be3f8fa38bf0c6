#include "TaskLists.h"

#include "FilterNarrowing.h"
#include "ItemOrder.h"
#include "ItemStatus.h"

#include "Veyrune/Models/LocalTask.h"

namespace TaskLists {

QList<LocalTask*> standaloneTasks(const QList<LocalTask*>& tasksAll)
{
    return FilterNarrowing::outsideOdysseys(tasksAll, false);
}

QList<LocalTask*> sortedTasks(ModelContext& context, const QList<LocalTask*>& tasksAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted)
{
    QList<LocalTask*> tasks = FilterNarrowing::narrowed(context, standaloneTasks(tasksAll), filter);
    if (mode == GoalSortMode::completed)
        tasks.removeIf([](const LocalTask* task) { return !ItemStatus::isDone(task->status()); });
    else
        tasks.removeIf([&](const LocalTask* task) {
            return ItemStatus::isDone(task->status()) && hiddenCompleted.contains(task->localId());
        });
    ItemOrder::sort(tasks, mode, [&](const LocalTask* task) { return sortKeysOf(*task, mode); });
    return tasks;
}

QList<LocalTask*> sharedTasks(
    ModelContext& context, const QList<LocalTask*>& tasksAll, const ItemListFilter& filter)
{
    return FilterNarrowing::narrowed(context, FilterNarrowing::outsideOdysseys(tasksAll, true), filter);
}

SortKeys sortKeysOf(const LocalTask& task, GoalSortMode mode)
{
    SortKeys keys = SortKeys::basic(task, mode);
    keys.priority = task.priority().value_or(0);
    keys.dueDate = SortKeys::dateOrDistantFuture(task.targetDate());
    return keys;
}

} // namespace TaskLists
