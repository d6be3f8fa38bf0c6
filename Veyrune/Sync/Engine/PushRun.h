#pragma once

#include "LocalChanges.h"
#include "PushCensus.h"
#include "PushStage.h"
#include "StoreRows.h"
#include "SyncContext.h"
#include "UnsentChanges.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>

#include <optional>

// One domain's push through its tables, in order: each table's rows go
// through its PushStage, the store is saved after each table, and a lost
// connection ends the run (every later table would only wait for its own
// time-out; their rows stay changed for the next sync). A table that fails
// otherwise is logged by its stage and the next one goes on. Domain pushes
// derive from it and list their tables.
class PushRun
{
protected:
    explicit PushRun(SyncContext& context)
        : m_context(context)
    { }

    template <typename Owner>
    using Table = QCoro::Task<void> (Owner::*)();

    // `tables` is built by the caller as a named list: GCC 12 mishandles a
    // temporary made inside a co_await expression.
    template <typename Owner>
    QCoro::Task<BackendResult<void>> runTables(Owner& owner, QList<Table<Owner>> tables)
    {
        for (const auto table : tables) {
            if (m_context.isCancelled())
                co_return BackendError::cancelled();
            co_await (owner.*table)();
            save();
            if (m_transferError)
                co_return *m_transferError;
        }
        co_return BackendResult<void> {};
    }

    QCoro::Task<PushOutcome> upload(PushStage stage, QList<PushRow> rows);
    // Sends the deletions made here as the stage's deletion.
    QCoro::Task<void> removeDeleted(
        PushStage stage, const EntityDescription& entity, QList<ChangeRecord> deletions);
    // The changed rows, then the rows deleted here.
    template <typename Model>
    QCoro::Task<PushOutcome> pushChanged(
        PushStage stage, const LocalChanges<Model>& changes, QList<PushRow> rows)
    {
        const PushOutcome outcome = co_await stage.runWithDeletions(
            m_context, std::move(rows), Model::entityDescription(), changes.deletions);
        if (outcome.error)
            noteFailure(*outcome.error);
        co_return outcome;
    }
    // The parents among `ids` that the server holds as this device has them.
    // A child of a parent whose upload was not taken (a new item the server
    // failed to store) waits with it: sent now, it would be refused as a
    // row under an item the user may not write, and lost. A census takes the
    // parents it counted as taken.
    template <typename Parent>
    QSet<QUuid> parentsSent(StoreRows::Lookup<Parent>& parents, const QList<QUuid>& ids)
    {
        UnsentChanges unsent(m_context.modelContext);
        QSet<QUuid> sent;
        for (const Parent* parent : parents.among(ids)) {
            if (!unsent.contains(*parent) || (m_context.census && m_context.census->counted(parent)))
                sent.insert(parent->localId());
        }
        return sent;
    }
    // A failed save keeps the changes in the context for its next save.
    void save();
    bool transferFailed() const { return m_transferError.has_value(); }
    // A failed request of the domain's own (not through upload()): a lost
    // connection ends the run.
    void noteFailure(const BackendError& error)
    {
        if (error.isUrlError())
            m_transferError = error;
    }

    SyncContext& m_context;

private:
    std::optional<BackendError> m_transferError;
};
