#include "GoalCalls.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

QCoro::Task<BackendResult<void>> GoalCalls::softDeleteGoal(QUuid goalId)
{
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("goals"), goalId, QStringLiteral("goal"));
}

QCoro::Task<BackendResult<void>> GoalCalls::softDeleteStep(QUuid stepId)
{
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("goal_steps"), stepId, QStringLiteral("step"));
}
