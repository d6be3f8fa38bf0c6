#include "TimedItem.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskAppRef.h"

namespace {

template <typename AppRef>
QList<LinkedApp> linkedApps(const QList<AppRef*>& refs)
{
    QList<LinkedApp> apps;
    apps.reserve(refs.size());
    for (const AppRef* ref : refs)
        apps.append(LinkedApp::of(*ref));
    return apps;
}

template <typename Item>
TimedItem timedItem(ItemKind kind, const Item& item, std::optional<QString> unit, QList<LinkedApp> apps,
    std::optional<QUuid> ownerId)
{
    return { kind, item.localId(), item.title(), std::move(unit), std::move(apps), item.shortcutEnabled(),
        item.shortcutName(), ownerId };
}

} // namespace

TimedItem TimedItem::of(const LocalGoal& goal)
{
    return timedItem(
        ItemKind::goal, goal, goal.targetDurationUnit(), linkedApps(goal.goalApps()), goal.goalOwnerId());
}

TimedItem TimedItem::of(const LocalTask& task)
{
    return timedItem(
        ItemKind::task, task, task.targetDurationUnit(), linkedApps(task.taskApps()), task.taskOwnerId());
}

TimedItem TimedItem::of(const LocalHabit& habit)
{
    return timedItem(
        ItemKind::habit, habit, habit.targetUnit(), linkedApps(habit.habitApps()), habit.habitOwnerId());
}

bool TimedItem::hasTimeBasedTarget() const
{
    return targetUnit == QLatin1String("minutes") || targetUnit == QLatin1String("hours");
}

std::optional<QUuid> timedIdIn(QStringView column, ItemKind kind, const QUuid& id)
{
    const QStringView own = visitFamily(kind, [](auto family) { return decltype(family)::timerColumn; });
    return own == column ? std::optional<QUuid>(id) : std::nullopt;
}
