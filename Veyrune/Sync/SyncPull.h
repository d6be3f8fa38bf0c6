#pragma once

#include "GoalDomainPull.h"
#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>

class SyncRegistry;

// One pull: the goal domain against the watermark, handed to the domains'
// apply, the watermark moved, then every other domain's own pull and a
// summary of the local store in the log. A failure in the goal domain ends
// the pull with nothing applied; after it, nothing ends the pull.
class SyncPull
{
public:
    SyncPull(SyncContext& context, const SyncRegistry& registry);

    QCoro::Task<BackendResult<void>> run();

    // The goal domain's rows since the context's lower bound (all without
    // one). Exposed for the benchmark, which times the fetch alone.
    QCoro::Task<BackendResult<GoalDomainPull>> fetchGoalDomain();

private:
    QCoro::Task<BackendResult<QList<RemoteStepDTO>>> fetchSteps(QList<QUuid> goalIds);
    QCoro::Task<BackendResult<QList<RemoteNoteDTO>>> fetchNotes(QList<QUuid> goalIds);
    QCoro::Task<void> fetchSharedGoals(GoalDomainPull& pulled);
    QCoro::Task<void> fetchOptionalParts(GoalDomainPull& pulled);
    bool isStillSignedIn() const;
    QList<QUuid> localGoalIds() const;
    void moveWatermark(const GoalDomainPull& pulled);
    void logSummary() const;

    SyncContext& m_context;
    const SyncRegistry& m_registry;
};
