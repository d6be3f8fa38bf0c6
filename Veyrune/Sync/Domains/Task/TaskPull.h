#pragma once

#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/SyncContext.h"

#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Backend/TaskRecords.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QUuid>

#include <memory>
#include <optional>

class SyncNotices;
class LocalTask;

// The task domain's share of a pull, table by table, each fetched and then
// written in one go: the user's own tasks (every row, deletions included), the
// tasks others share with the user (a failed fetch removes nothing), the
// steps of every task here, their notes with the user's read marks, and the
// user's task notification settings changed since the lower bound. Local
// changes not sent yet are kept, except where a rule says the server wins (a
// deletion, or a change made on the server after the local one).
class TaskPull
{
public:
    TaskPull(SyncContext& context, std::shared_ptr<SyncNotices> notices);

    // An error: a save failed, and the rest of the pull was left for the next one.
    QCoro::Task<Result<void>> run();

    // Exposed for the tests: how fetched rows land in the store.
    void applyOwnTasks(const QList<RemoteTaskDTO>& rows);
    // `complete`: the shared list was fetched whole, so a shared task missing
    // from it is no longer shared and leaves the store.
    void applySharedTasks(
        const QList<RemoteTaskDTO>& rows, const QHash<QUuid, std::optional<QString>>& roles, bool complete);
    void applySteps(const QList<RemoteTaskStepDTO>& rows, const QList<QUuid>& taskIds);
    void applyNotes(const QList<RemoteTaskNoteDTO>& rows, const QList<DeletedRowDTO>& deletions);
    void applyNotifications(const QList<RemoteTaskNotificationDTO>& rows);

private:
    QCoro::Task<void> pullTasks();
    QCoro::Task<void> pullSharedTasks();
    QCoro::Task<void> pullSteps();
    QCoro::Task<void> pullNotes();
    QCoro::Task<void> pullNotifications();
    QList<QUuid> localTaskIds() const;
    void save();

    SyncContext& m_context;
    std::shared_ptr<SyncNotices> m_notices;
    PulledSaves m_saves;
};
