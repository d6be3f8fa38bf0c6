#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QUuid>

class BackendClient;

// The goal screens' deletions that reach the server at once, beside the push:
// a goal or one of its steps marked deleted. The caller deletes it here too;
// a failure is logged and answered, and the next push sends the deletion.
class GoalCalls
{
public:
    explicit GoalCalls(BackendClient& client)
        : m_client(client)
    { }

    QCoro::Task<BackendResult<void>> softDeleteGoal(QUuid goalId);
    QCoro::Task<BackendResult<void>> softDeleteStep(QUuid stepId);

private:
    BackendClient& m_client;
};
