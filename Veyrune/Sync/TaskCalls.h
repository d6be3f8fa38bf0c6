#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QUuid>

class BackendClient;
class LocalTask;

// The task screens' writes that reach the server at once, beside the push.
// The caller has marked the row deleted and pending and saved it; a failure
// leaves it so, and the next push sends the deletion again.
class TaskCalls
{
public:
    explicit TaskCalls(BackendClient& client)
        : m_client(client)
    { }

    // Marks the task deleted on the server. Only its owner does: a task
    // shared with the user is deleted on the user's device alone, and
    // nothing is sent.
    QCoro::Task<BackendResult<void>> softDeleteTask(const LocalTask& task);
    // Marks the step deleted on the server; a failure is logged.
    QCoro::Task<BackendResult<void>> softDeleteTaskStep(QUuid stepId);

private:
    BackendClient& m_client;
};
