#include "TaskCalls.h"

#include "Veyrune/Sync/Domains/Task/TaskPush.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"

QCoro::Task<BackendResult<void>> TaskCalls::softDeleteTask(const LocalTask& task)
{
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    if (TaskPush::ownerOf(task, *user) != user)
        co_return BackendResult<void> {};
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("tasks"), task.localId(), QStringLiteral("task"));
}

QCoro::Task<BackendResult<void>> TaskCalls::deleteTaskNote(QUuid noteId)
{
    QueryBuilder update = m_client.from(QStringLiteral("task_notes"));
    update.update(SoftDelete::at(Clock::now().toUTC()).toJson()).eq(QStringLiteral("id"), noteId);
    const BackendResult<void> deleted
        = co_await DirectWrites::provedWrite(update, QStringLiteral("task_notes"));
    if (!deleted)
        Log::write(QStringLiteral("[SyncService][ERROR] Failed to delete task note: ")
            + deleted.error().description());
    co_return deleted;
}

QCoro::Task<BackendResult<void>> TaskCalls::softDeleteTaskStep(QUuid stepId)
{
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("task_steps"), stepId, QStringLiteral("task step"));
}
