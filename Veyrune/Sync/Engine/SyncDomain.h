#pragma once

#include "FetchedRows.h"
#include "SyncContext.h"
#include "SyncedTable.h"

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// One synced domain (goals, tasks, habits, events …) as the sync pipeline
// drives it. Domains are registered once in a SyncRegistry; every stage runs
// in registration order, one after the other, on the main thread.
class SyncDomain
{
public:
    virtual ~SyncDomain() = default;

    // For log lines: "goals", "tasks" …
    virtual QString name() const = 0;

    // The kind of item whose rows the domain syncs, for a run of that kind's
    // domain alone (DomainRuns); none for a domain of other rows.
    virtual std::optional<ItemKind> itemKind() const;

    // The tables the domain syncs, each with its rules, in the order it
    // pushes them; none for a domain that keeps no table of its own.
    virtual SyncedTables tables() const;

    // Push phase: upload the domain's pending and changed rows. A table that
    // fails is the domain's to log; the domain then goes on with its next
    // table. Return an error only when going on is pointless (the transfer
    // failed: no network, time-out, cancelled); the pipeline then ends the
    // cycle and classifies the error. Pending flags stay set for whatever
    // was not confirmed by the server.
    virtual QCoro::Task<BackendResult<void>> push(SyncContext& context);

    // Pull phase, first: read what must arrive whole before the pull applies
    // anything of any domain. A failed read ends the cycle with its error and
    // nothing applied. The rows come back to be applied once every domain's
    // fetch arrived and the user is still signed in; none, with nothing to apply.
    virtual QCoro::Task<BackendResult<std::unique_ptr<FetchedRows>>> fetch(SyncContext& context);

    // Pull phase, after what the fetches read is applied: fetch and apply the
    // domain's own rows. Failures are the domain's to log; they never end the
    // pull. An error is a save of the applied rows that failed (see
    // PulledSaves): the pull then keeps its watermark.
    virtual QCoro::Task<Result<void>> pull(SyncContext& context);
};
