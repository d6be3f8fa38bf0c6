#pragma once

#include "GoalDomainPull.h"
#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>

class SyncRegistry;

// One pull: the question of what changed since the watermark, the goal
// domain's changed rows handed to the domains' apply, every other domain's
// own pull, the watermark moved to the question's horizon when every read
// bounded by it arrived, and a summary of the local store in the log. A
// failure in the goal domain ends the pull with nothing applied; after it,
// nothing ends the pull.
class SyncPull
{
public:
    // What a goal-domain fetch is for: the rows changed since the context's
    // watermark (all without one), or the refetch of an incremental pull
    // that found nothing, which reads everything and logs less.
    enum class Fetch { Changes, Backfill };

    SyncPull(SyncContext& context, const SyncRegistry& registry);

    QCoro::Task<BackendResult<void>> run();

    // Exposed for the benchmark, which times the fetch alone.
    QCoro::Task<BackendResult<GoalDomainPull>> fetchGoalDomain(Fetch fetch = Fetch::Changes);

private:
    QCoro::Task<BackendResult<QList<RemoteStepDTO>>> fetchSteps(QList<QUuid> goalIds);
    QCoro::Task<BackendResult<QList<RemoteStepDTO>>> fetchChangedSteps();
    QCoro::Task<BackendResult<QList<RemoteNoteDTO>>> fetchNotes();
    // Every live note of these goals, whatever the watermark.
    QCoro::Task<BackendResult<QList<RemoteNoteDTO>>> fetchEveryNote(QList<QUuid> goalIds);
    QCoro::Task<BackendResult<QList<RemoteNoteDTO>>> withAuthorPictures(QList<RemoteNoteBasicDTO> basic);
    QCoro::Task<void> fetchSharedGoals(GoalDomainPull& pulled);
    QCoro::Task<void> fetchAttachments(GoalDomainPull& pulled);
    QCoro::Task<void> fetchLinkedCatalog(GoalDomainPull& pulled);
    QCoro::Task<void> fetchParticipantRows(GoalDomainPull& pulled);
    QCoro::Task<void> fetchDeletions(GoalDomainPull& pulled);
    QList<QUuid> goalsNeedingEverySteps(const GoalDomainPull& pulled) const;
    // The goals of an incremental pull the store does not hold yet.
    QList<QUuid> goalsNewHere(const GoalDomainPull& pulled) const;
    void keepNotesOfKnownGoals(GoalDomainPull& pulled) const;
    bool isStillSignedIn() const;
    // Whether a read of `table` bounded by the watermark may return rows; every
    // read of a full fetch goes out.
    bool mayHaveRows(const char* table) const;
    void moveWatermark();
    void logFetchedGoals(const QList<RemoteGoalDTO>& goals) const;
    void logSummary() const;

    SyncContext& m_context;
    const SyncRegistry& m_registry;
};
