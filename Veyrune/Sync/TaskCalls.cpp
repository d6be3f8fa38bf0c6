#include "TaskCalls.h"

#include "Veyrune/Sync/Domains/Task/TaskPush.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Models/LocalTask.h"

QCoro::Task<BackendResult<void>> TaskCalls::softDeleteTask(const LocalTask& task)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    if (TaskPush::ownerOf(task, *user) != user)
        co_return BackendResult<void> {};
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("tasks"), task.localId(), QStringLiteral("task"));
}

QCoro::Task<BackendResult<void>> TaskCalls::softDeleteTaskStep(QUuid stepId)
{
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("task_steps"), stepId, QStringLiteral("task step"));
}
