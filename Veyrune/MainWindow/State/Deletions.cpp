#include "Deletions.h"

#include "LaterSync.h"
#include "MainWindowQueries.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QPointer>

// Deleting an item, and restoring a completed goal, after the user
// confirmed. A deletion is a soft one: the row keeps existing with its
// deletion time, pending, until the server has it; the server is told first
// where the sync engine offers a direct call (an odyssey's items are unlinked
// here before its deletion goes out).

namespace {

template <typename Item>
QList<Item*> rowsWithIds(ModelContext& context, const QList<QUuid>& ids)
{
    QList<Item*> items;
    for (const QUuid& id : ids) {
        const auto found = context.fetchUnique<Item>(id);
        if (found.ok() && *found)
            items.append(*found);
    }
    return items;
}

} // namespace

Deletions::Deletions(AppEnvironment& env, MainWindowQueries& queries, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_writer(env, QStringLiteral("[Deletions]"))
    , m_laterSync(env.sync)
    , m_queries(queries)
{ }

Deletions::ConfirmationText Deletions::textOf(Confirmation confirmation)
{
    const QString cannotBeUndone = QStringLiteral("This cannot be undone.");
    switch (confirmation) {
    case Confirmation::deleteGoal:
        return { QStringLiteral("Delete goal?"), cannotBeUndone, QStringLiteral("Delete") };
    case Confirmation::restoreGoal:
        return { QStringLiteral("Restore completed goal?"),
            QStringLiteral(
                "Restoring a complete goal will cause the deletion of existing goals if they were in a "
                "repetition series. This can't be undone. Are you sure you'd like to restore this goal?"),
            QStringLiteral("Restore") };
    case Confirmation::deleteTask:
        return { QStringLiteral("Delete task?"), cannotBeUndone, QStringLiteral("Delete") };
    case Confirmation::deleteHabit:
        return { QStringLiteral("Delete habit?"), cannotBeUndone, QStringLiteral("Delete") };
    case Confirmation::deleteEvent:
        return { QStringLiteral("Delete event?"), cannotBeUndone, QStringLiteral("Delete") };
    case Confirmation::deleteAppointment:
        return { QStringLiteral("Delete appointment?"), cannotBeUndone, QStringLiteral("Delete") };
    case Confirmation::deleteReminder:
        return { QStringLiteral("Delete reminder?"), cannotBeUndone, QStringLiteral("Delete") };
    case Confirmation::deleteOdyssey:
        return { QStringLiteral("Delete odyssey?"),
            QStringLiteral("This cannot be undone. All items in this odyssey will be unlinked."),
            QStringLiteral("Delete") };
    }
    return {};
}

void Deletions::requestDelete(ItemKind kind, const QUuid& id)
{
    static const QHash<ItemKind, Confirmation> confirmations { { ItemKind::goal, Confirmation::deleteGoal },
        { ItemKind::task, Confirmation::deleteTask }, { ItemKind::habit, Confirmation::deleteHabit },
        { ItemKind::event, Confirmation::deleteEvent },
        { ItemKind::appointment, Confirmation::deleteAppointment },
        { ItemKind::reminder, Confirmation::deleteReminder },
        { ItemKind::odyssey, Confirmation::deleteOdyssey } };
    m_pendingItem = id;
    m_confirmation = confirmations.value(kind);
    Q_EMIT confirmationRequested(*m_confirmation);
}

void Deletions::requestRestore(const QUuid& goalId)
{
    m_pendingItem = goalId;
    m_confirmation = Confirmation::restoreGoal;
    Q_EMIT confirmationRequested(*m_confirmation);
}

// The item is looked up by its id when the user confirms: a list that
// changed while the question was open (a filter hiding it, a sync) does not
// turn a confirmed deletion into nothing, and an item already gone is left
// alone.
void Deletions::answerConfirmation(bool confirmed)
{
    const std::optional<Confirmation> confirmation = std::exchange(m_confirmation, std::nullopt);
    const QUuid id = std::exchange(m_pendingItem, QUuid());
    if (!confirmation || !confirmed || id.isNull())
        return;
    if (*confirmation == Confirmation::restoreGoal) {
        restoreCompletedGoal(id);
        return;
    }
    static const QHash<Confirmation, ItemKind> kinds { { Confirmation::deleteGoal, ItemKind::goal },
        { Confirmation::deleteTask, ItemKind::task }, { Confirmation::deleteHabit, ItemKind::habit },
        { Confirmation::deleteEvent, ItemKind::event },
        { Confirmation::deleteAppointment, ItemKind::appointment },
        { Confirmation::deleteReminder, ItemKind::reminder },
        { Confirmation::deleteOdyssey, ItemKind::odyssey } };
    deleteConfirmed(kinds.value(*confirmation), id);
}

void Deletions::deleteConfirmed(ItemKind kind, const QUuid& id)
{
    switch (kind) {
    case ItemKind::goal:
        deleteGoals({ id });
        break;
    case ItemKind::task:
        deleteTasks({ id });
        break;
    case ItemKind::habit:
        deleteOne<LocalHabit>(ItemKind::habit, id);
        break;
    case ItemKind::event:
        deleteOne<LocalEvent>(ItemKind::event, id);
        break;
    case ItemKind::appointment:
        deleteOne<LocalAppointment>(ItemKind::appointment, id);
        break;
    case ItemKind::reminder:
        deleteReminder(id);
        break;
    case ItemKind::odyssey:
        deleteOdyssey(id);
        break;
    }
}

template <typename Item>
Written Deletions::softDelete(const QList<Item*>& items, const std::function<void()>& alongside)
{
    return m_writer.writeAndTell([&] {
        if (alongside)
            alongside();
        const QDateTime now = Clock::now();
        for (Item* item : items) {
            item->setDeletedAt(now);
            item->setUpdatedAt(now);
            item->setPending(true);
        }
    });
}

QCoro::Task<void> Deletions::deleteGoals(QList<QUuid> goalIds)
{
    QPointer<Deletions> self(this);
    const QPointer<SyncService> sync(&m_env.sync);
    for (const QUuid& id : goalIds) {
        if (!sync)
            co_return;
        // A refusal is logged there; the local deletion below stays pending and the push sends it.
        (void)co_await sync->goals().softDeleteGoal(id);
    }
    if (!self)
        co_return;
    if (softDelete(rowsWithIds<LocalGoal>(m_env.modelContext, goalIds)).isSaved())
        m_laterSync.request();
}

QCoro::Task<void> Deletions::deleteTasks(QList<QUuid> taskIds)
{
    QPointer<Deletions> self(this);
    const QPointer<SyncService> sync(&m_env.sync);
    for (const QUuid& id : taskIds) {
        // Looked up again after every call: a sync may have let the row go meanwhile.
        const QList<LocalTask*> task = rowsWithIds<LocalTask>(m_env.modelContext, { id });
        if (!sync)
            co_return;
        // A refusal leaves the local deletion below pending; the push sends it.
        if (!task.isEmpty())
            (void)co_await sync->tasks().softDeleteTask(*task.first());
        if (!self)
            co_return;
    }
    if (softDelete(rowsWithIds<LocalTask>(m_env.modelContext, taskIds)).isSaved())
        m_laterSync.request();
}

template <typename Item>
QCoro::Task<void> Deletions::deleteOne(ItemKind kind, QUuid id)
{
    QPointer<Deletions> self(this);
    const QPointer<SyncService> sync(&m_env.sync);
    const QList<Item*> item = rowsWithIds<Item>(m_env.modelContext, { id });
    if (!sync || item.isEmpty())
        co_return;
    // A refusal is logged there; the local deletion below stays pending and the push sends it.
    if constexpr (std::is_same_v<Item, LocalHabit>)
        (void)co_await sync->habits().softDeleteHabit(*item.first());
    else
        (void)co_await sync->datedItems().softDeleteItem(kind, id);
    if (!self)
        co_return;
    if (!softDelete(rowsWithIds<Item>(m_env.modelContext, { id })).isSaved())
        co_return;
    Q_EMIT itemDeleted(kind, id);
    m_laterSync.request();
}

// A reminder has no direct call: the push carries its deletion.
void Deletions::deleteReminder(const QUuid& id)
{
    if (!softDelete(rowsWithIds<LocalReminder>(m_env.modelContext, { id })).isSaved())
        return;
    Q_EMIT itemDeleted(ItemKind::reminder, id);
    m_laterSync.request();
}

// The items leave the odyssey first, stamped as changed so that the later-edit
// rule carries the unlink to every device; items already deleted keep theirs.
void Deletions::unlinkOdysseyItems(const QUuid& odysseyId)
{
    const QDateTime now = Clock::now();
    const auto unlink = [&](auto& query) {
        for (auto* item : MainWindowQueries::rows(query)) {
            if (item->odysseyId() != odysseyId)
                continue;
            item->setOdysseyId(std::nullopt);
            item->setOdysseyOrder(std::nullopt);
            item->setUpdatedAt(now);
            item->setPending(true);
        }
    };
    unlink(m_queries.goalsAll);
    unlink(m_queries.tasksAll);
    unlink(m_queries.eventsAll);
    unlink(m_queries.appointmentsAll);
    unlink(m_queries.habitsAll);
}

QCoro::Task<void> Deletions::deleteOdyssey(QUuid odysseyId)
{
    QPointer<Deletions> self(this);
    const QList<LocalOdyssey*> odyssey = rowsWithIds<LocalOdyssey>(m_env.modelContext, { odysseyId });
    if (odyssey.isEmpty())
        co_return;
    // The server refuses another owner's odyssey; this copy names its owner.
    const std::optional<QUuid> heldOwner = odyssey.first()->odysseyOwnerId();
    // One save stores the unlinked items with the deletion.
    if (!softDelete(odyssey, [&] { unlinkOdysseyItems(odysseyId); }).isSaved())
        co_return;
    Q_EMIT itemDeleted(ItemKind::odyssey, odysseyId);
    const QPointer<SyncService> sync(&m_env.sync);
    if (sync)
        (void)co_await sync->odysseyPartners().deleteOdyssey(odysseyId, heldOwner);
    if (!self)
        co_return;
    m_laterSync.request();
}

// A goal of a repetition series comes back as the series' first member (the
// one with the smallest index, else the earliest target, else the oldest);
// every other member of the series leaves. They leave as soft deletions that
// the server is told of, and that stay pending until it has them, so neither
// a failed call nor a restart loses the change.
QCoro::Task<void> Deletions::restoreCompletedGoal(QUuid goalId)
{
    QPointer<Deletions> self(this);
    const auto picked = m_env.modelContext.fetchUnique<LocalGoal>(goalId);
    if (!picked.ok() || !*picked)
        co_return;
    LocalGoal* restored = *picked;
    QList<QUuid> leaving;
    if (const std::optional<QUuid> series = restored->seriesId()) {
        QList<LocalGoal*> members;
        for (LocalGoal* goal : MainWindowQueries::rows(m_queries.goalsAll)) {
            if (goal->seriesId() == series)
                members.append(goal);
        }
        const LocalGoal* anchor = nullptr;
        const auto better = [&](const auto& key) {
            for (const LocalGoal* member : members) {
                if (key(*member) && (!anchor || *key(*member) < *key(*anchor)))
                    anchor = member;
            }
        };
        better([](const LocalGoal& g) { return g.occurrenceIndex(); });
        if (!anchor)
            better([](const LocalGoal& g) { return g.targetDate(); });
        if (!anchor)
            better([](const LocalGoal& g) { return std::optional(g.updatedAt()); });
        if (anchor) {
            for (const LocalGoal* member : members) {
                if (member != anchor)
                    leaving.append(member->localId());
            }
            restored = const_cast<LocalGoal*>(anchor);
        }
    }
    const QUuid restoredId = restored->localId();
    const QPointer<SyncService> sync(&m_env.sync);
    for (const QUuid& id : leaving) {
        if (sync)
            (void)co_await sync->goals().softDeleteGoal(id);
        if (!self)
            co_return;
    }
    const auto anchor = m_env.modelContext.fetchUnique<LocalGoal>(restoredId);
    LocalGoal* const back = anchor.ok() ? *anchor : nullptr;
    // The series' other members leave and the goal comes back in one save.
    const Written written = softDelete(rowsWithIds<LocalGoal>(m_env.modelContext, leaving), [back] {
        if (!back)
            return;
        back->setStatus(QStringLiteral("todo"));
        back->setUpdatedAt(Clock::now());
        back->setPending(true);
    });
    if (!written.isSaved())
        co_return;
    if (back)
        Q_EMIT goalRestored(restoredId);
    m_laterSync.request();
}
