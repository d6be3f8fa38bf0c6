#include "HabitCard.h"

#include "CardPieces.h"

#include "Veyrune/MainWindow/Lists/SortKeys.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Theme/State/ColorNames.h"

namespace HabitCard {

CardContent::Badge statusBadge(const LocalHabit& habit)
{
    switch (habit.habitStatus()) {
    case HabitStatus::paused:
        return { QStringLiteral("Paused"), ColorNames::colorFromName(QStringLiteral("orange")) };
    case HabitStatus::archived:
        return { QStringLiteral("Archived"), ColorNames::colorFromName(QStringLiteral("gray")) };
    case HabitStatus::active:
        break;
    }
    return { QStringLiteral("Active"), ColorNames::colorFromName(QStringLiteral("green")) };
}

CardContent content(const LocalHabit& habit)
{
    CardContent card;
    card.leadingSymbol = QStringLiteral("repeat.circle");
    card.title = CardPieces::titleOr(habit.title(), QStringLiteral("Untitled habit"));
    card.description = habit.desc().value_or(QString());
    card.shared = habit.isShared();
    card.status = statusBadge(habit);
    card.pending = habit.pending();
    if (const auto priority = habit.priority())
        card.priority = CardPieces::priorityLevel(*priority);
    if (const auto difficulty = habit.difficulty())
        card.difficulty = CardPieces::difficultyLevel(*difficulty, CardPieces::levelColor(*difficulty));
    const qint64 streak = habit.currentStreak();
    card.dateLabel = streak >= 1 ? QStringLiteral("%1 day streak").arg(streak) : QStringLiteral("No streak");
    return card;
}

CardContent reminderContent(const LocalReminder& reminder)
{
    CardContent card;
    card.leadingSymbol = QStringLiteral("bell.fill");
    card.title = CardPieces::titleOr(reminder.title(), QStringLiteral("Untitled reminder"));
    card.description = reminder.desc().value_or(QString());
    card.status = CardPieces::statusBadge(reminder.status());
    card.pending = reminder.pending();
    card.dateLabel = CardPieces::dateLabel(reminder.targetDate());
    return card;
}

} // namespace HabitCard
