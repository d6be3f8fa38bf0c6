#include "GoalCard.h"

#include "CardPieces.h"

#include "Veyrune/MainWindow/Lists/GoalLists.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/State/KindSymbols.h"

namespace GoalCard {

namespace {

bool heldAsPartner(const LocalGoal& goal, const LocalParticipantSettings* settings)
{
    return goal.isShared() && goal.partnerRole() && settings;
}

} // namespace

LocalStep* dueStep(const LocalGoal& goal)
{
    const auto next = goal.nextDueDay();
    const auto target = goal.targetDate();
    if (!next || !target || !(*next < LocalCalendar::startOfDay(target->toLocalTime().date())))
        return nullptr;
    return GoalLists::openStepDueOn(goal, next->toLocalTime().date());
}

qint64 effectiveDifficulty(const LocalGoal& goal, const LocalParticipantSettings* settings)
{
    if (heldAsPartner(goal, settings) && settings->difficulty())
        return *settings->difficulty();
    return goal.difficulty().value_or(0);
}

CardContent content(const LocalGoal& goal, const LocalParticipantSettings* settings)
{
    CardContent card;
    card.leadingSymbol = KindSymbols::of(ItemKind::goal);
    const LocalStep* step = dueStep(goal);
    CardPieces::setTitle(card, CardPieces::titleOr(goal.title(), QStringLiteral("Untitled goal")),
        step ? std::optional(step->title()) : std::nullopt, QStringLiteral("Goal: "), goal.desc());
    card.shared = goal.isShared();
    if (card.shared)
        card.sharedHelp = CardPieces::sharingHelp(ItemRoles::of(goal), QStringLiteral("Goal"));
    card.status = CardPieces::statusBadge(goal.status());
    card.pending = goal.pending();
    card.pendingHelp = QStringLiteral("Pending sync");
    card.priority = CardPieces::priorityLevel(GoalLists::effectivePriority(goal, settings));
    const qint64 difficulty = effectiveDifficulty(goal, settings);
    card.difficulty = CardPieces::difficultyLevel(difficulty, CardPieces::levelColor(difficulty));
    CardPieces::describeSteps(card, goal.steps());
    card.dateLabel = CardPieces::dateLabel(GoalLists::dueSortDate(goal));
    return card;
}

} // namespace GoalCard
