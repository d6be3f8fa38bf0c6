#include "TimeTrackingItem.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"

TimeTrackingItem TimeTrackingItem::of(const LocalGoal& goal)
{
    return { ItemKind::goal, goal.localId(), goal.title(), goal.targetDurationUnit(),
        goal.targetDurationCustomUnit() };
}

TimeTrackingItem TimeTrackingItem::of(const LocalTask& task)
{
    return { ItemKind::task, task.localId(), task.title(), std::nullopt, std::nullopt };
}

TimeTrackingItem TimeTrackingItem::of(const LocalHabit& habit)
{
    return { ItemKind::habit, habit.localId(), habit.title(), std::nullopt, std::nullopt };
}

std::optional<QUuid> TimeTrackingItem::effectiveGoalId() const
{
    return timedIdIn(ItemFamily<ItemKind::goal>::timerColumn, kind, id);
}
