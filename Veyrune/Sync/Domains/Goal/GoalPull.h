#pragma once

#include "GoalDomainPull.h"

#include "Veyrune/Sync/Engine/SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>

// The goal domain's reads of one pull, all of them before anything is
// applied: goals and everything attached to them changed since the context's
// watermark (every row without one), every step and note of a goal new here,
// and, once per service, the whole domain again when an incremental pull finds
// nothing for a store without goals. A failed required read fails the whole
// fetch; an optional part that failed is marked in what it returns.
class GoalPull
{
public:
    // What one read of the domain is for: the rows changed since the
    // watermark, or the refetch of an incremental pull that found nothing,
    // which reads everything and logs less.
    enum class Fetch { Changes, Backfill };

    explicit GoalPull(SyncContext& context);

    QCoro::Task<BackendResult<GoalDomainPull>> run();

private:
    QCoro::Task<BackendResult<GoalDomainPull>> fetchDomain(Fetch fetch);
    bool needsBackfill(const GoalDomainPull& pulled) const;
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
    // Whether a read of `table` bounded by the watermark may return rows; every
    // read of a full fetch goes out.
    bool mayHaveRows(const char* table) const;
    void logFetchedGoals(const QList<RemoteGoalDTO>& goals) const;

    SyncContext& m_context;
};
