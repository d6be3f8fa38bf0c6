#include "EventCard.h"

#include "CardPieces.h"

#include "Veyrune/MainWindow/Lists/ItemStatus.h"
#include "Veyrune/MainWindow/Lists/SortKeys.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/KindSymbols.h"

namespace EventCard {

namespace {

CardContent::Badge badge(const char* label, const char* color)
{
    return { QString::fromLatin1(label), ColorNames::colorFromName(QString::fromLatin1(color)) };
}

template <typename Item>
CardContent::Badge badgeOf(const Item& item, const QDateTime& now)
{
    if (ItemStatus::isCancelled(item.lifecycleStatus()))
        return badge("Cancelled", "red");
    if (ItemStatus::isDone(item.status()))
        return badge("Done", "green");
    const auto start = item.startDate();
    const auto target = item.targetDate();
    if (start && target) {
        if (now < *start)
            return badge("Upcoming", "gray");
        return now > *target ? badge("Finished", "green") : badge("In Progress", "blue");
    }
    if (start)
        return now < *start ? badge("Upcoming", "gray") : badge("In Progress", "blue");
    if (target)
        return *target < now ? badge("Finished", "green") : badge("Upcoming", "gray");
    const QString status = ItemStatus::lowered(item.status());
    if (status == u"in_progress")
        return badge("In Progress", "blue");
    if (status == u"blocked")
        return badge("Blocked", "orange");
    return badge("Upcoming", "gray");
}

// A start still ahead, else the end; an item begun with no end has no date
// left to count towards.
template <typename Item>
QDateTime dateOf(const Item& item, const QDateTime& now)
{
    if (const auto start = item.startDate(); start && *start > now)
        return *start;
    return SortKeys::dateOrDistantFuture(item.targetDate());
}

template <typename Item>
CardContent contentOf(const Item& item, const QDateTime& now, const char* untitled)
{
    CardContent card;
    card.leadingSymbol = KindSymbols::of(itemKindOf<Item>);
    card.title = CardPieces::titleOr(item.title(), QString::fromLatin1(untitled));
    card.shared = item.isShared();
    card.description = item.desc().value_or(QString());
    card.status = badgeOf(item, now);
    card.pending = item.pending();
    CardPieces::describeSteps(card, item.steps());
    card.dateLabel = CardPieces::dateLabel(dateOf(item, now));
    return card;
}

} // namespace

CardContent::Badge statusBadge(const LocalEvent& event, const QDateTime& now)
{
    return badgeOf(event, now);
}

CardContent::Badge statusBadge(const LocalAppointment& appointment, const QDateTime& now)
{
    return badgeOf(appointment, now);
}

QDateTime displayDate(const LocalEvent& event, const QDateTime& now)
{
    return dateOf(event, now);
}

QDateTime displayDate(const LocalAppointment& appointment, const QDateTime& now)
{
    return dateOf(appointment, now);
}

CardContent content(const LocalEvent& event, const QDateTime& now)
{
    return contentOf(event, now, "Untitled event");
}

CardContent content(const LocalAppointment& appointment, const QDateTime& now)
{
    return contentOf(appointment, now, "Untitled appointment");
}

} // namespace EventCard
