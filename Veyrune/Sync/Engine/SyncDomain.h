#pragma once

#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QString>

struct GoalDomainPull;

// One synced domain (goals, tasks, habits, events …) as the sync pipeline
// drives it. Domains are registered once in a SyncRegistry; every stage runs
// in registration order, one after the other, on the main thread.
class SyncDomain
{
public:
    virtual ~SyncDomain() = default;

    // For log lines: "goals", "tasks" …
    virtual QString name() const = 0;

    // Push phase: upload the domain's pending and changed rows. A table that
    // fails is the domain's to log; the domain then goes on with its next
    // table. Return an error only when going on is pointless (the transfer
    // failed: no network, time-out, cancelled); the pipeline then ends the
    // cycle and classifies the error. Pending flags stay set for whatever
    // was not confirmed by the server.
    virtual QCoro::Task<BackendResult<void>> push(SyncContext& context);

    // Pull phase, goal domain: apply the rows the core fetched. Called once per
    // pull with everything fetched, before the watermark moves. Never fails:
    // rows that cannot be applied are logged and skipped.
    virtual QCoro::Task<void> applyGoalDomain(SyncContext& context, const GoalDomainPull& pulled);

    // Pull phase, after the goal domain: fetch and apply the domain's own
    // rows. Failures are the domain's to log; they never end the pull.
    virtual QCoro::Task<void> pull(SyncContext& context);
};
