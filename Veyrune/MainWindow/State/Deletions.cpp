#include "Deletions.h"

#include "DeletionFamily.h"
#include "MainWindowQueries.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QPointer>

#include <utility>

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
    , m_writer(env, QStringLiteral("[Deletions]"), AfterSave::Sync)
    , m_queries(queries)
{ }

Deletions::ConfirmationText Deletions::textOf(Confirmation confirmation)
{
    if (confirmation.action == Confirmation::Action::Restore)
        return { QStringLiteral("Restore completed goal?"),
            QStringLiteral(
                "Restoring a complete goal will cause the deletion of existing goals if they were in a "
                "repetition series. This can't be undone. Are you sure you'd like to restore this goal?"),
            QStringLiteral("Restore") };
    return visitFamily(confirmation.kind, [](auto family) {
        using Family = decltype(family);
        return ConfirmationText { QStringLiteral("Delete %1?").arg(Family::title.toString().toLower()),
            DeletionFamily<Family>::warning.toString(), QStringLiteral("Delete") };
    });
}

void Deletions::requestDelete(ItemKind kind, const QUuid& id)
{
    m_pendingItem = id;
    m_confirmation = Confirmation::deleting(kind);
    Q_EMIT confirmationRequested(*m_confirmation);
}

void Deletions::requestRestore(const QUuid& goalId)
{
    m_pendingItem = goalId;
    m_confirmation = Confirmation::restoringGoal();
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
    if (confirmation->action == Confirmation::Action::Restore) {
        restoreCompletedGoal(id);
        return;
    }
    deleteConfirmed(confirmation->kind, id);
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

template <typename Family>
QCoro::Task<void> Deletions::deleteItem(QUuid id)
{
    using Item = typename Family::Item;
    QPointer<Deletions> self(this);
    const QPointer<SyncService> sync(&m_env.sync);
    const QList<Item*> item = rowsWithIds<Item>(m_env.modelContext, { id });
    if (!sync || item.isEmpty())
        co_return;
    // An item made here and never sent is not on the server: nothing to tell.
    if constexpr (ToldFirst<Family>) {
        if (SyncService::serverMayHold(*item.first())) {
            (void)co_await DeletionFamily<Family>::tell(*sync, *item.first());
            if (!self)
                co_return;
        }
    }
    // Looked up again: a sync may have let the row go meanwhile.
    if (!softDelete(rowsWithIds<Item>(m_env.modelContext, { id })).isSaved())
        co_return;
    if constexpr (DeletionFamily<Family>::dropsSelection)
        Q_EMIT itemDeleted(Family::kind, id);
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

template <>
QCoro::Task<void> Deletions::deleteItem<ItemFamily<ItemKind::odyssey>>(QUuid odysseyId)
{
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
}

void Deletions::deleteConfirmed(ItemKind kind, const QUuid& id)
{
    visitFamily(kind, [&](auto family) { deleteItem<decltype(family)>(id); });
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
        const QList<LocalGoal*> member = rowsWithIds<LocalGoal>(m_env.modelContext, { id });
        if (sync && !member.isEmpty() && SyncService::serverMayHold(*member.first()))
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
}
