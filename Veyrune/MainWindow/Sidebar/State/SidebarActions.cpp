#include "SidebarActions.h"

#include "SidebarLists.h"
#include "SidebarState.h"

#include "Veyrune/MainWindow/Lists/GoalListSections.h"
#include "Veyrune/MainWindow/Lists/SeriesRollOver.h"
#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

enum class RankField { manual, priority, dueDate };

std::optional<RankField> rankFieldFor(GoalSortMode mode, ItemKind kind)
{
    switch (mode) {
    case GoalSortMode::manual:
        return RankField::manual;
    case GoalSortMode::priority:
        return RankField::priority;
    case GoalSortMode::dueDate:
        // Habits keep no due-date rank: they take a priority rank instead.
        return kind == ItemKind::habit ? RankField::priority : RankField::dueDate;
    case GoalSortMode::alphabetical:
    case GoalSortMode::completed:
        break;
    }
    return std::nullopt;
}

template <typename Item>
std::optional<qint64> rankOf(const Item& item, RankField field)
{
    switch (field) {
    case RankField::manual:
        return item.manualRank();
    case RankField::priority:
        return item.priorityRank();
    case RankField::dueDate:
        if constexpr (!std::is_same_v<Item, LocalHabit>)
            return item.dueDateRank();
        break;
    }
    return std::nullopt;
}

template <typename Item>
void setRank(Item& item, RankField field, qint64 rank)
{
    switch (field) {
    case RankField::manual:
        item.setManualRank(rank);
        break;
    case RankField::priority:
        item.setPriorityRank(rank);
        break;
    case RankField::dueDate:
        if constexpr (!std::is_same_v<Item, LocalHabit>)
            item.setDueDateRank(rank);
        break;
    }
}

// One past the largest rank of `field` among the listed items of the kind.
template <typename Item>
qint64 nextRank(const QList<CombinedItem>& listed, RankField field)
{
    qint64 largest = 0;
    for (const CombinedItem& row : listed) {
        if (const Item* item = row.as<Item>()) {
            if (const auto rank = rankOf(*item, field))
                largest = std::max(largest, *rank);
        }
    }
    return CheckedArithmetic::saturatingAdd(largest, qint64(1));
}

template <typename Item>
std::unique_ptr<Item> made(
    const QString& title, const QString& desc, const NewItemDraft& draft, const QDateTime& now)
{
    const QUuid id = QUuid::createUuid();
    if constexpr (std::is_same_v<Item, LocalHabit>) {
        auto habit = std::make_unique<Item>(id, title, desc, draft.habitType);
        habit->setStartDate(now);
        return habit;
    } else if constexpr (std::is_same_v<Item, LocalEvent>) {
        auto event = std::make_unique<Item>(id, title, desc, std::nullopt, std::nullopt);
        event->setStartDate(now);
        return event;
    } else if constexpr (std::is_same_v<Item, LocalAppointment>) {
        auto appointment = std::make_unique<Item>(id, title, desc, std::nullopt, std::nullopt);
        if (draft.startDate) {
            appointment->setStartDate(draft.startDate);
            appointment->setOriginalStartDate(draft.startDate);
        }
        if (draft.endDate)
            appointment->setTargetDate(draft.endDate);
        return appointment;
    } else {
        return std::make_unique<Item>(id, title, desc);
    }
}

template <typename Item>
QUuid store(ModelContext& context, std::unique_ptr<Item> item, GoalSortMode mode, ItemKind kind,
    const QList<CombinedItem>& listed, const QDateTime& now)
{
    if (const auto field = rankFieldFor(mode, kind))
        setRank(*item, *field, nextRank<Item>(listed, *field));
    item->setUpdatedAt(now);
    item->setPending(true);
    const QUuid id = item->localId();
    context.insert(std::move(item));
    (void)context.save();
    return id;
}

} // namespace

SidebarActions::SidebarActions(ModelContext& context, SidebarState& state, SidebarLists& lists,
    std::function<void()> syncInBackground, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_state(state)
    , m_lists(lists)
    , m_syncInBackground(std::move(syncInBackground))
{ }

QUuid SidebarActions::create(ItemKind kind, NewItemDraft& draft)
{
    const QString title = NewItemDraft::trimmed(draft.title);
    if (title.isEmpty() && kind != ItemKind::goal)
        return {};
    const QString desc = NewItemDraft::trimmed(draft.desc);
    const QDateTime now = Clock::now();
    const GoalSortMode mode = m_state.sortModes().ownMode(kind);
    const QList<CombinedItem> listed = m_lists.ownList(kind);
    QUuid id;
    switch (kind) {
    case ItemKind::goal:
        id = store(m_context, made<LocalGoal>(title, desc, draft, now), mode, kind, listed, now);
        break;
    case ItemKind::task:
        id = store(m_context, made<LocalTask>(title, desc, draft, now), mode, kind, listed, now);
        break;
    case ItemKind::event:
        id = store(m_context, made<LocalEvent>(title, desc, draft, now), mode, kind, listed, now);
        break;
    case ItemKind::appointment:
        id = store(m_context, made<LocalAppointment>(title, desc, draft, now), mode, kind, listed, now);
        break;
    case ItemKind::habit:
        id = store(m_context, made<LocalHabit>(title, desc, draft, now), mode, kind, listed, now);
        draft.habitType = HabitType::positive;
        break;
    case ItemKind::odyssey:
    case ItemKind::reminder:
        return {};
    }
    m_state.select(kind, id);
    draft.title.clear();
    draft.desc.clear();
    draft.startDate.reset();
    m_syncInBackground();
    return id;
}

void SidebarActions::openUnreadNote(const UnreadNoteItem& note)
{
    note.markSeen(Clock::now());
    (void)m_context.save();
    m_syncInBackground();
    const ItemKind kind = note.kind();
    for (ItemKind other : ItemKinds::exclusiveGroup()) {
        if (other != kind)
            m_state.select(other, std::nullopt);
    }
    m_state.select(kind, note.itemId());
    m_state.showNotes(kind, note.itemId());
}

void SidebarActions::moveGoalsWithinDueDateGroup(
    const QList<LocalGoal*>& group, const QList<qsizetype>& from, qsizetype to)
{
    GoalListSections::moveWithinDueDateGroup(group, from, to, Clock::now());
    (void)m_context.save();
}

void SidebarActions::completeIfOverdue(ItemKind kind, const QUuid& id)
{
    QTimer::singleShot(0, this, [this, kind, id] {
        const QDateTime now = Clock::now();
        SeriesRollOver::Outcome outcome;
        if (kind == ItemKind::event) {
            if (const auto event = m_context.fetchUnique<LocalEvent>(id); event && *event)
                outcome = SeriesRollOver::completeIfOverdue(m_context, **event, now);
        } else if (kind == ItemKind::appointment) {
            if (const auto appointment = m_context.fetchUnique<LocalAppointment>(id);
                appointment && *appointment)
                outcome = SeriesRollOver::completeIfOverdue(m_context, **appointment, now);
        }
        if (outcome.completed)
            Q_EMIT completedOverdue(kind, id, outcome.successorId);
    });
}

void SidebarActions::restoreCompletedGoal(LocalGoal& goal)
{
    goal.setStatus(QStringLiteral("todo"));
    goal.setUpdatedAt(Clock::now());
    goal.setPending(true);
    QSet<QUuid> hidden = m_state.hiddenCompletedGoals();
    hidden.remove(goal.localId());
    m_state.setHiddenCompleted(ItemKind::goal, hidden);
    (void)m_context.save();
}
