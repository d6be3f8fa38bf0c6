#pragma once

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QUuid>

class BackendClient;
class LocalHabit;

// The habit screens' writes that reach the server at once, beside the push.
// The caller has marked the row deleted and pending and saved it (or does so
// right after); a failure leaves it so, and the next push sends the deletion
// again.
class HabitCalls
{
public:
    explicit HabitCalls(BackendClient& client)
        : m_client(client)
    { }

    // Marks the habit deleted on the server. Only its owner does: a habit
    // shared with the user is deleted on the user's device alone.
    QCoro::Task<BackendResult<void>> softDeleteHabit(const LocalHabit& habit);

private:
    BackendClient& m_client;
};
