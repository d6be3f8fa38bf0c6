#include "GoalLists.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QCollator>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 unranked = std::numeric_limits<qint64>::max();

qint64 rankOf(const std::optional<qint64>& rank)
{
    return rank.value_or(unranked);
}

// The goals whose id a link row of the model ties to one of `targets`; a failed
// fetch counts as no rows, so an active filter then shows nothing.
template <typename Link>
QList<LocalGoal*> linkedTo(ModelContext& context, const QList<LocalGoal*>& goals, const QSet<QUuid>& targets,
    QUuid (Link::*target)() const)
{
    QSet<QUuid> linked;
    if (const auto links = context.fetch<Link>()) {
        for (const Link* link : *links) {
            if (targets.contains((link->*target)()))
                linked.insert(link->goalId());
        }
    }
    QList<LocalGoal*> kept;
    for (LocalGoal* goal : goals) {
        if (linked.contains(goal->localId()))
            kept.append(goal);
    }
    return kept;
}

QList<LocalGoal*> filtered(ModelContext& context, QList<LocalGoal*> goals, const ItemListFilter& filter)
{
    if (filter.category)
        goals = linkedTo<LocalGoalCategory>(
            context, goals, { *filter.category }, &LocalGoalCategory::categoryId);
    if (!filter.tags.isEmpty())
        goals = linkedTo<LocalGoalTag>(context, goals, filter.tags, &LocalGoalTag::tagId);
    return goals;
}

QList<LocalGoal*> outsideOdysseys(const QList<LocalGoal*>& goalsAll, bool shared)
{
    QList<LocalGoal*> goals;
    for (LocalGoal* goal : goalsAll) {
        if (goal->isShared() == shared && !goal->odysseyId())
            goals.append(goal);
    }
    return goals;
}

} // namespace

namespace GoalLists {

QString statusOf(const LocalGoal& goal)
{
    return goal.status().value_or(QStringLiteral("todo")).toLower();
}

bool isDone(const LocalGoal& goal)
{
    return statusOf(goal) == u"done";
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
    return outsideOdysseys(goalsAll, false);
}

QList<LocalGoal*> sharedGoals(
    ModelContext& context, const QList<LocalGoal*>& goalsAll, const ItemListFilter& filter)
{
    return filtered(context, outsideOdysseys(goalsAll, true), filter);
}

QList<LocalGoal*> sortedGoals(ModelContext& context, const QList<LocalGoal*>& goalsAll,
    const ItemListFilter& filter, GoalSortMode mode, const QSet<QUuid>& hiddenCompleted,
    const ParticipantLookup& participantSettings)
{
    QList<LocalGoal*> goals = filtered(context, standaloneGoals(goalsAll), filter);
    const auto newerFirst
        = [](const LocalGoal* a, const LocalGoal* b) { return a->updatedAt() > b->updatedAt(); };
    if (mode == GoalSortMode::completed) {
        goals.removeIf([](const LocalGoal* goal) { return !isDone(*goal); });
        std::stable_sort(goals.begin(), goals.end(), newerFirst);
        return goals;
    }
    goals.removeIf(
        [&](const LocalGoal* goal) { return isDone(*goal) && hiddenCompleted.contains(goal->localId()); });

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto titleBefore = [&](const LocalGoal* a, const LocalGoal* b) {
        return collator.compare(a->title(), b->title()) < 0;
    };
    switch (mode) {
    case GoalSortMode::manual:
        std::stable_sort(goals.begin(), goals.end(), [&](const LocalGoal* a, const LocalGoal* b) {
            const qint64 ra = rankOf(a->manualRank());
            const qint64 rb = rankOf(b->manualRank());
            return ra != rb ? ra < rb : newerFirst(a, b);
        });
        break;
    case GoalSortMode::alphabetical:
        std::stable_sort(goals.begin(), goals.end(), titleBefore);
        break;
    case GoalSortMode::priority: {
        // Worked out once per goal, not at every comparison.
        QHash<const LocalGoal*, qint64> priority;
        for (const LocalGoal* goal : goals)
            priority.insert(
                goal, effectivePriority(*goal, participantSettings ? participantSettings(*goal) : nullptr));
        std::stable_sort(goals.begin(), goals.end(), [&](const LocalGoal* a, const LocalGoal* b) {
            if (priority.value(a) != priority.value(b))
                return priority.value(a) > priority.value(b);
            const qint64 ra = rankOf(a->priorityRank());
            const qint64 rb = rankOf(b->priorityRank());
            return ra != rb ? ra < rb : titleBefore(a, b);
        });
        break;
    }
    case GoalSortMode::dueDate: {
        QHash<const LocalGoal*, QDateTime> due;
        for (const LocalGoal* goal : goals)
            due.insert(goal, dueSortDate(*goal));
        std::stable_sort(goals.begin(), goals.end(), [&](const LocalGoal* a, const LocalGoal* b) {
            if (due.value(a) != due.value(b))
                return due.value(a) < due.value(b);
            const qint64 ra = rankOf(a->dueDateRank());
            const qint64 rb = rankOf(b->dueDateRank());
            return ra != rb ? ra < rb : titleBefore(a, b);
        });
        break;
    }
    case GoalSortMode::completed:
        break;
    }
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
    return undatedDueDate();
}

QDateTime undatedDueDate()
{
    return QDateTime(QDate(4001, 1, 1), QTime(0, 0), QTimeZone::utc());
}

} // namespace GoalLists
