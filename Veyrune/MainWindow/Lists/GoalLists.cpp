#include "GoalLists.h"

#include "FilterNarrowing.h"
#include "ItemOrder.h"
#include "ItemStatus.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <algorithm>

namespace GoalLists {

QString statusOf(const LocalGoal& goal)
{
    return ItemStatus::lowered(goal.status());
}

bool isDone(const LocalGoal& goal)
{
    return ItemStatus::isDone(goal.status());
}

const LocalParticipantSettings* participantSettingsOf(
    const LocalGoal& goal, const QList<LocalParticipantSettings*>& all, const std::optional<QUuid>& userId)
{
    if (!userId)
        return nullptr;
    for (const LocalParticipantSettings* settings : all) {
        if (settings->goalId() == goal.localId() && settings->userId() == *userId)
            return settings;
    }
    return nullptr;
}

QList<LocalGoal*> standaloneGoals(const QList<LocalGoal*>& goalsAll)
{
    return FilterNarrowing::outsideOdysseys(goalsAll, false);
}

QList<LocalGoal*> sharedGoals(
    ModelContext& context, const QList<LocalGoal*>& goalsAll, const ItemListFilter& filter)
{
    return FilterNarrowing::narrowed(context, FilterNarrowing::outsideOdysseys(goalsAll, true), filter);
}

void forEachListed(ModelContext& context, const QList<LocalGoal*>& goalsAll, const ItemListFilter& filter,
    GoalSortMode mode, const QSet<QUuid>& hiddenCompleted, const std::function<void(LocalGoal&)>& visit)
{
    const std::optional<QSet<QUuid>> allowed = FilterNarrowing::allowedIds<LocalGoal>(context, filter);
    for (LocalGoal* goal : goalsAll) {
        if (!FilterNarrowing::isOutsideOdysseys(*goal, false))
            continue;
        if (allowed && !allowed->contains(goal->localId()))
            continue;
        if (mode == GoalSortMode::completed) {
            if (!isDone(*goal))
                continue;
        } else if (!hiddenCompleted.isEmpty() && hiddenCompleted.contains(goal->localId()) && isDone(*goal)) {
            // The set is small and a goal's status costs more to read than its id.
            continue;
        }
        visit(*goal);
    }
}

QList<LocalGoal*> listedGoals(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted)
{
    QList<LocalGoal*> goals;
    forEachListed(
        context, goalsAll, filter, mode, hiddenCompleted, [&goals](LocalGoal& goal) { goals.append(&goal); });
    return goals;
}

QList<LocalGoal*> sortedGoals(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted,
    const ParticipantLookup& participantSettings)
{
    QList<LocalGoal*> goals = listedGoals(context, goalsAll, filter, mode, hiddenCompleted);
    ItemOrder::sort(goals, mode, [&](const LocalGoal* goal) {
        return sortKeysOf(*goal, mode,
            mode == GoalSortMode::priority && participantSettings ? participantSettings(*goal) : nullptr);
    });
    return goals;
}

qint64 effectivePriority(const LocalGoal& goal, const LocalParticipantSettings* settings)
{
    qint64 base = goal.priority().value_or(0);
    if (goal.isShared() && goal.partnerRole() && settings && settings->priority())
        base = *settings->priority();
    qint64 steps = 0;
    for (const LocalStep* step : goal.steps()) {
        if (!step->completed() && step->priority())
            steps = std::max(steps, *step->priority());
    }
    return std::max(base, steps);
}

QDateTime dueSortDate(const LocalGoal& goal)
{
    if (const auto next = goal.nextDueDay())
        return *next;
    if (const auto target = goal.targetDate())
        return LocalCalendar::startOfDay(target->toLocalTime().date());
    return SortKeys::distantFuture();
}

LocalStep* openStepDueOn(const LocalGoal& goal, QDate day)
{
    for (LocalStep* step : goal.steps()) {
        if (!step->completed() && step->dueDate() && step->dueDate()->toLocalTime().date() == day)
            return step;
    }
    return nullptr;
}

SortKeys sortKeysOf(const LocalGoal& goal, GoalSortMode mode, const LocalParticipantSettings* settings)
{
    SortKeys keys = SortKeys::basic(goal, mode);
    if (mode == GoalSortMode::priority)
        keys.priority = effectivePriority(goal, settings);
    else if (mode == GoalSortMode::dueDate)
        keys.dueDate = dueSortDate(goal);
    return keys;
}

} // namespace GoalLists
