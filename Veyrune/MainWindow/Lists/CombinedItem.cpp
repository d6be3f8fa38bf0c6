#include "CombinedItem.h"

#include "GoalLists.h"
#include "ItemStatus.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace {

template <typename... Fs>
struct Overloaded : Fs...
{
    using Fs::operator()...;
};

QString titleOr(const QString& title, const char* untitled)
{
    return title.isEmpty() ? QString::fromLatin1(untitled) : title;
}

QDateTime firstSet(std::initializer_list<std::optional<QDateTime>> dates)
{
    for (const auto& date : dates) {
        if (date)
            return *date;
    }
    return SortKeys::distantFuture();
}

} // namespace

LocalStep* stepBasedCurrentStep(const LocalGoal& goal)
{
    if (!goal.repeatsEnabled().value_or(false) || goal.repeatsMode() != QStringLiteral("step-based"))
        return nullptr;
    const auto next = goal.nextDueDay();
    if (!next)
        return nullptr;
    return GoalLists::openStepDueOn(goal, next->toLocalTime().date());
}

ItemKind CombinedItem::kind() const
{
    return std::visit(
        Overloaded { [](LocalGoal*) { return ItemKind::goal; }, [](LocalTask*) { return ItemKind::task; },
            [](LocalHabit*) { return ItemKind::habit; }, [](LocalEvent*) { return ItemKind::event; },
            [](LocalAppointment*) { return ItemKind::appointment; },
            [](LocalOdyssey*) { return ItemKind::odyssey; },
            [](LocalReminder*) { return ItemKind::reminder; } },
        m_item);
}

QUuid CombinedItem::id() const
{
    return std::visit([](const auto* item) { return item->localId(); }, m_item);
}

PersistentModel* CombinedItem::object() const
{
    return std::visit([](auto* item) -> PersistentModel* { return item; }, m_item);
}

QString CombinedItem::status() const
{
    return std::visit(Overloaded { [](const LocalHabit* habit) { return habit->statusRaw(); },
                          [](const LocalEvent*) { return QStringLiteral("todo"); },
                          [](const LocalOdyssey* odyssey) {
                              return odyssey->status().value_or(QStringLiteral("not_started"));
                          },
                          [](const LocalReminder* reminder) { return reminder->status(); },
                          [](const auto* item) { return item->status().value_or(QStringLiteral("todo")); } },
        m_item);
}

bool CombinedItem::isDone() const
{
    return status().toLower() == u"done";
}

std::pair<qint64, double> CombinedItem::manualSortKey() const
{
    return std::visit(
        [](const auto* item) {
            return std::pair { SortKeys::rank(item->manualRank()),
                item->updatedAt().toMSecsSinceEpoch() / 1000.0 };
        },
        m_item);
}

QString CombinedItem::sortTitle() const
{
    return std::visit(
        Overloaded { [](const LocalGoal* goal) {
                        if (const LocalStep* step = stepBasedCurrentStep(*goal))
                            return titleOr(step->title(), "Untitled step");
                        return titleOr(goal->title(), "Untitled goal");
                    },
            [](const LocalTask* task) { return titleOr(task->title(), "Untitled task"); },
            [](const LocalHabit* habit) { return titleOr(habit->title(), "Untitled habit"); },
            [](const LocalEvent* event) { return titleOr(event->title(), "Untitled event"); },
            [](const LocalAppointment* appointment) {
                return titleOr(appointment->title(), "Untitled appointment");
            },
            [](const LocalOdyssey* odyssey) { return titleOr(odyssey->title(), "Untitled odyssey"); },
            [](const LocalReminder* reminder) { return titleOr(reminder->title(), "Untitled reminder"); } },
        m_item);
}

qint64 CombinedItem::sortPriority() const
{
    // A reminder orders by its priority level like every other kind, not by
    // its position in the priority order.
    return std::visit([](const auto* item) -> qint64 { return item->priority().value_or(0); }, m_item);
}

QDateTime CombinedItem::sortDueDate(const QDateTime& now) const
{
    return std::visit(Overloaded { [](const LocalGoal* goal) { return GoalLists::dueSortDate(*goal); },
                          [](const LocalTask* task) {
                              // The day of the target date as UTC counts it, so two tasks of
                              // one day tie whatever their times.
                              const auto target = task->targetDate();
                              return target ? QDateTime(target->toUTC().date(), QTime(0, 0), QTimeZone::utc())
                                            : SortKeys::distantFuture();
                          },
                          [](const LocalHabit* habit) {
                              return firstSet({ habit->nextDueDay(), habit->startDate() });
                          },
                          [](const LocalEvent* event) {
                              return firstSet({ event->targetDate(), event->startDate() });
                          },
                          [](const LocalAppointment* appointment) {
                              return firstSet({ appointment->targetDate(), appointment->startDate() });
                          },
                          [&now](const LocalOdyssey* odyssey) {
                              const auto start = odyssey->startDate();
                              return start && *start > now ? *start : firstSet({ odyssey->dueDate() });
                          },
                          [](const LocalReminder* reminder) { return reminder->targetDate(); } },
        m_item);
}

qint64 CombinedItem::sortDueDateRank() const
{
    return std::visit(
        Overloaded { [](const LocalHabit* habit) { return SortKeys::rank(habit->priorityRank()); },
            [](const LocalReminder*) { return SortKeys::unranked; },
            [](const auto* item) { return SortKeys::rank(item->dueDateRank()); } },
        m_item);
}

QDateTime CombinedItem::updatedAt() const
{
    return std::visit([](const auto* item) { return item->updatedAt(); }, m_item);
}

bool CombinedItem::pending() const
{
    return std::visit([](const auto* item) { return item->pending(); }, m_item);
}

SortKeys CombinedItem::sortKeys(GoalSortMode mode, const QDateTime& now) const
{
    SortKeys keys;
    keys.updatedAt = updatedAt();
    switch (mode) {
    case GoalSortMode::manual:
        keys.manualRank = manualSortKey().first;
        break;
    case GoalSortMode::alphabetical:
        keys.title = sortTitle();
        break;
    case GoalSortMode::priority:
        keys.priority = sortPriority();
        keys.title = sortTitle();
        break;
    case GoalSortMode::dueDate:
        keys.dueDate = sortDueDate(now);
        keys.dueDateRank = sortDueDateRank();
        keys.title = sortTitle();
        break;
    case GoalSortMode::completed:
        break;
    }
    return keys;
}
