#include "HabitCard.h"

#include "CardPieces.h"

#include "Veyrune/MainWindow/Lists/SortKeys.h"
#include "Veyrune/Models/HabitPeriod.h"
#include "Veyrune/Models/LocalHabit.h"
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

QString periodLabel(const LocalHabit& habit)
{
    switch (HabitPeriod::unitOf(habit.targetPer())) {
    case HabitPeriod::Unit::week:
        return QStringLiteral("this week");
    case HabitPeriod::Unit::month:
        return QStringLiteral("this month");
    case HabitPeriod::Unit::day:
        break;
    }
    return QStringLiteral("today");
}

CardContent content(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now)
{
    CardContent card;
    card.leadingSymbol = habit.habitTypeRaw() == u"negative" ? QStringLiteral("arrow.down.circle")
                                                             : QStringLiteral("arrow.up.circle");
    card.title = CardPieces::titleOr(habit.title(), QStringLiteral("Untitled habit"));
    card.description = habit.desc().value_or(QString());
    card.shared = habit.isShared();
    if (card.shared)
        card.sharedHelp = CardPieces::sharingHelp(ItemRoles::of(habit), QStringLiteral("Habit"));
    card.status = statusBadge(habit);
    card.pending = habit.pending();
    card.pendingHelp = QStringLiteral("Pending sync");
    if (const auto priority = habit.priority(); priority && *priority >= 1)
        card.priority = CardPieces::priorityLevel(*priority);
    if (const auto difficulty = habit.difficulty(); difficulty && *difficulty >= 1)
        card.difficulty = CardPieces::difficultyLevel(*difficulty, CardPieces::levelColor(*difficulty));
    const qint64 streak = habit.currentStreak();
    card.dateLabel = streak >= 1 ? QStringLiteral("%1 day streak").arg(streak) : QStringLiteral("No streak");
    card.dateSymbol = QStringLiteral("flame.fill");
    card.dateSymbolColor = streak >= 1 ? ColorNames::colorFromName(QStringLiteral("orange")) : QColor();
    card.dateLeads = true;
    if (const auto unit = habit.targetUnit()) {
        // A habit without a target value counts against once a period, as
        // its screen says ("1 time per day"), not as nothing left to do.
        const qint64 left = HabitPeriod::remaining(habit, logs, now);
        card.footNote = { QStringLiteral("%1 %2 remaining %3").arg(left).arg(*unit, periodLabel(habit)),
            left == 0 ? ColorNames::colorFromName(QStringLiteral("green")) : QColor() };
    }
    return card;
}

} // namespace HabitCard
