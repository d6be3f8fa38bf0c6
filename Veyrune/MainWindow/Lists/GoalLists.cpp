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

namespace {

// Whether the own goals' list shows a goal, with the filters' ids worked out once.
struct Listing
{
    std::optional<QSet<QUuid>> allowed;
    GoalSortMode mode;
    const QSet<QUuid>& hiddenCompleted;

    bool shows(const LocalGoal& goal) const
    {
        if (!FilterNarrowing::isOutsideOdysseys(goal, false))
            return false;
        if (allowed && !allowed->contains(goal.localId()))
            return false;
        if (mode == GoalSortMode::completed)
            return isDone(goal);
        // The set is small and a goal's status costs more to read than its id.
        return hiddenCompleted.isEmpty() || !hiddenCompleted.contains(goal.localId()) || !isDone(goal);
    }
};

} // namespace

// Each goal's fields lie apart in memory, and the goals are cold when a new
// one is placed: reading only the rank of each, then asking from the highest
// down whether it is listed, touches one field per goal instead of three or four.
qint64 largestListedRank(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted,
    const std::function<std::optional<qint64>(const LocalGoal&)>& rankOf)
{
    std::vector<std::pair<qint64, const LocalGoal*>> ranked;
    ranked.reserve(size_t(goalsAll.size()));
    for (const LocalGoal* goal : goalsAll) {
        // A rank below one cannot raise the answer above its floor of 0.
        if (const qint64 rank = rankOf(*goal).value_or(0); rank > 0)
            ranked.emplace_back(rank, goal);
    }
    const auto lower = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::make_heap(ranked.begin(), ranked.end(), lower);
    const Listing listing { FilterNarrowing::allowedIds<LocalGoal>(context, filter), mode, hiddenCompleted };
    for (auto end = ranked.end(); end != ranked.begin(); --end) {
        std::pop_heap(ranked.begin(), end, lower);
        const auto& [rank, goal] = *(end - 1);
        if (listing.shows(*goal))
            return rank;
    }
    return 0;
}

QList<LocalGoal*> listedGoals(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted)
{
    const Listing listing { FilterNarrowing::allowedIds<LocalGoal>(context, filter), mode, hiddenCompleted };
    QList<LocalGoal*> goals;
    for (LocalGoal* goal : goalsAll) {
        if (listing.shows(*goal))
            goals.append(goal);
    }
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
