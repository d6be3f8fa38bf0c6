#include "TaskCard.h"

#include "CardPieces.h"

#include "Veyrune/MainWindow/Lists/SortKeys.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Theme/State/KindSymbols.h"

#include <algorithm>

namespace TaskCard {

LocalTaskStep* shownStep(const LocalTask& task)
{
    QList<LocalTaskStep*> dated;
    for (LocalTaskStep* step : task.steps()) {
        if (!step->completed() && step->dueDate())
            dated.append(step);
    }
    if (dated.isEmpty())
        return nullptr;
    std::stable_sort(dated.begin(), dated.end(),
        [](const LocalTaskStep* a, const LocalTaskStep* b) { return *a->dueDate() < *b->dueDate(); });
    LocalTaskStep* first = dated.first();
    const auto target = task.targetDate();
    if (!target)
        return first;
    return first->dueDate()->toLocalTime().date() < target->toLocalTime().date() ? first : nullptr;
}

QDateTime date(const LocalTask& task, const QDateTime& now)
{
    if (const auto next = task.nextDueDay())
        return *next;
    if (const auto start = task.startDate(); start && *start > now)
        return *start;
    return SortKeys::dateOrDistantFuture(task.targetDate());
}

CardContent content(const LocalTask& task, const QDateTime& now)
{
    CardContent card;
    card.leadingSymbol = KindSymbols::of(ItemKind::task);
    const LocalTaskStep* step = shownStep(task);
    CardPieces::setTitle(card, CardPieces::titleOr(task.title(), QStringLiteral("Untitled task")),
        step ? std::optional(step->title()) : std::nullopt, QStringLiteral("Task: "), task.desc());
    card.shared = task.isShared();
    card.status = CardPieces::statusBadge(task.status());
    card.pending = task.pending();
    if (const auto priority = task.priority())
        card.priority = CardPieces::priorityLevel(*priority);
    if (const auto difficulty = task.difficulty())
        card.difficulty = CardPieces::difficultyLevel(*difficulty, CardPieces::levelColor(*difficulty));
    CardPieces::describeSteps(card, task.steps());
    card.dateLabel = CardPieces::dateLabel(date(task, now));
    return card;
}

} // namespace TaskCard
