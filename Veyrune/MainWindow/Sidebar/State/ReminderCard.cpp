#include "ReminderCard.h"

#include "CardPieces.h"

#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/DueDateLabels.h"

namespace ReminderCard {

namespace {

enum class Status { completed, cancelled, pending };

Status statusOf(const LocalReminder& reminder)
{
    const QString lowered = reminder.status().toLower();
    if (lowered == u"completed")
        return Status::completed;
    if (lowered == u"cancelled")
        return Status::cancelled;
    return Status::pending;
}

} // namespace

CardContent::Badge statusBadge(const LocalReminder& reminder)
{
    switch (statusOf(reminder)) {
    case Status::completed:
        return { QStringLiteral("Completed"), ColorNames::colorFromName(QStringLiteral("green")) };
    case Status::cancelled:
        return { QStringLiteral("Cancelled"), ColorNames::colorFromName(QStringLiteral("red")) };
    case Status::pending:
        break;
    }
    return { QStringLiteral("Pending"), ColorNames::colorFromName(QStringLiteral("blue")) };
}

QString statusSymbol(const LocalReminder& reminder)
{
    switch (statusOf(reminder)) {
    case Status::completed:
        return QStringLiteral("checkmark.circle.fill");
    case Status::cancelled:
        return QStringLiteral("xmark.circle.fill");
    case Status::pending:
        break;
    }
    return QStringLiteral("bell.fill");
}

CardContent content(const LocalReminder& reminder)
{
    CardContent card;
    card.leadingSymbol = statusSymbol(reminder);
    card.title = CardPieces::titleOr(reminder.title(), QStringLiteral("Untitled reminder"));
    card.status = statusBadge(reminder);
    card.pending = reminder.pending();
    card.pendingHelp = QStringLiteral("Pending sync");
    if (const auto priority = reminder.priority(); priority && *priority >= 1)
        card.priority = CardPieces::priorityLevel(*priority);
    if (const QString location = reminder.location().value_or(QString()); !location.isEmpty()) {
        card.footNote = { location, QColor() };
        card.footSymbol = QStringLiteral("mappin.circle.fill");
    }
    // A reminder says how far its time is without saying which way.
    card.dateLabel = dueDateLabelFuture(reminder.targetDate());
    return card;
}

} // namespace ReminderCard
