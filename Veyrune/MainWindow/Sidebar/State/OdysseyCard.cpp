#include "OdysseyCard.h"

#include "CardPieces.h"

#include "Veyrune/MainWindow/Lists/SortKeys.h"
#include "Veyrune/MainWindow/State/MainWindowKindRules.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/KindSymbols.h"

namespace {

template <typename... Fs>
struct Overloaded : Fs...
{
    using Fs::operator()...;
};

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

template <typename Item>
void collectDated(QList<OdysseyItem>& candidates, const QList<Item*>& items, const QUuid& odyssey)
{
    for (Item* item : items) {
        const bool dated = [item] {
            if constexpr (MainWindowKindRules<itemKindOf<Item>>::datedByStart)
                return item->startDate().has_value();
            else
                return item->targetDate().has_value();
        }();
        if (item->odysseyId() == odyssey && dated)
            candidates.append(OdysseyItem(item));
    }
}

template <typename Step>
qsizetype liveCount(const QList<Step*>& steps)
{
    return std::count_if(
        steps.begin(), steps.end(), [](const Step* step) { return !CardPieces::isDeletedStep(*step); });
}

template <typename Step>
qsizetype completedCount(const QList<Step*>& steps)
{
    return std::count_if(steps.begin(), steps.end(),
        [](const Step* step) { return step->completed() && !CardPieces::isDeletedStep(*step); });
}

} // namespace

QString OdysseyItem::title() const
{
    return std::visit(Overloaded { [](const LocalGoal* g) {
                                      return CardPieces::titleOr(g->title(), QStringLiteral("Untitled goal"));
                                  },
                          [](const LocalTask* t) {
                              return CardPieces::titleOr(t->title(), QStringLiteral("Untitled task"));
                          },
                          [](const LocalEvent* e) {
                              return CardPieces::titleOr(e->title(), QStringLiteral("Untitled event"));
                          },
                          [](const LocalAppointment* a) {
                              return CardPieces::titleOr(a->title(), QStringLiteral("Untitled appointment"));
                          },
                          [](const LocalHabit* h) {
                              return CardPieces::titleOr(h->title(), QStringLiteral("Untitled habit"));
                          } },
        m_item);
}

QDateTime OdysseyItem::date() const
{
    return std::visit(
        Overloaded { [](const LocalHabit* h) { return SortKeys::dateOrDistantFuture(h->startDate()); },
            [](const auto* item) { return SortKeys::dateOrDistantFuture(item->targetDate()); } },
        m_item);
}

qint64 OdysseyItem::priority() const
{
    return std::visit([](const auto* item) -> qint64 { return item->priority().value_or(5); }, m_item);
}

std::optional<qint64> OdysseyItem::difficulty() const
{
    return std::visit(Overloaded { [](const LocalHabit*) -> std::optional<qint64> { return std::nullopt; },
                          [](const auto* item) -> std::optional<qint64> { return item->difficulty(); } },
        m_item);
}

qsizetype OdysseyItem::stepCount() const
{
    return std::visit(Overloaded { [](const LocalHabit*) -> qsizetype { return 0; },
                          [](const auto* item) -> qsizetype { return liveCount(item->steps()); } },
        m_item);
}

qsizetype OdysseyItem::completedStepCount() const
{
    return std::visit(Overloaded { [](const LocalHabit*) -> qsizetype { return 0; },
                          [](const auto* item) -> qsizetype { return completedCount(item->steps()); } },
        m_item);
}

namespace OdysseyCard {

std::optional<OdysseyItem> nextItem(const LocalOdyssey& odyssey, const OdysseyMembers& members)
{
    QList<OdysseyItem> candidates;
    const QUuid id = odyssey.localId();
    collectDated(candidates, members.goals, id);
    collectDated(candidates, members.tasks, id);
    collectDated(candidates, members.events, id);
    collectDated(candidates, members.appointments, id);
    collectDated(candidates, members.habits, id);
    if (candidates.isEmpty())
        return std::nullopt;
    qsizetype best = 0;
    QDateTime bestDate = candidates.first().date();
    for (qsizetype i = 1; i < candidates.size(); ++i) {
        const QDateTime date = candidates.at(i).date();
        if (date < bestDate) {
            best = i;
            bestDate = date;
        }
    }
    return candidates.at(best);
}

CardContent::Badge statusBadge(const std::optional<QString>& status)
{
    const QString lowered = status.value_or(QStringLiteral("not_started")).toLower();
    if (lowered == u"not_started")
        return { QStringLiteral("Not Started"), named("gray") };
    if (lowered == u"in_progress")
        return { QStringLiteral("In Progress"), named("blue") };
    if (lowered == u"completed")
        return { QStringLiteral("Completed"), named("green") };
    return { CardPieces::capitalisedWords(lowered), named("gray") };
}

QColor difficultyColor(qint64 difficulty)
{
    if (difficulty == 9 || difficulty == 10)
        return named("purple");
    if (difficulty == 7 || difficulty == 8)
        return named("blue");
    if (difficulty >= 4 && difficulty <= 6)
        return named("cyan");
    return named("mint");
}

CardContent content(const LocalOdyssey& odyssey, const OdysseyMembers& members, const QDateTime& now)
{
    CardContent card;
    card.leadingSymbol = KindSymbols::of(ItemKind::odyssey);
    const QString odysseyTitle = CardPieces::titleOr(odyssey.title(), QStringLiteral("Untitled odyssey"));
    card.status = statusBadge(odyssey.status());
    card.pending = odyssey.pending();
    const std::optional<OdysseyItem> next = nextItem(odyssey, members);
    if (next) {
        card.titleSymbol = QStringLiteral("map.circle");
        card.title = next->title();
        card.contextLine = QStringLiteral("Odyssey: ") + odysseyTitle;
        card.priority = CardPieces::priorityLevel(next->priority());
        if (const auto difficulty = next->difficulty())
            card.difficulty = CardPieces::difficultyLevel(*difficulty, difficultyColor(*difficulty));
        CardPieces::describeSteps(card, next->completedStepCount(), next->stepCount());
        card.dateLabel = CardPieces::dateLabel(next->date());
        return card;
    }
    card.title = odysseyTitle;
    card.description = odyssey.desc().value_or(QString());
    card.priority = CardPieces::priorityLevel(odyssey.priority().value_or(5));
    QDateTime date = SortKeys::dateOrDistantFuture(odyssey.dueDate());
    if (const auto start = odyssey.startDate(); start && *start > now)
        date = *start;
    card.dateLabel = CardPieces::dateLabel(date);
    return card;
}

} // namespace OdysseyCard
