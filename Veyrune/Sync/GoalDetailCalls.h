#pragma once

#include "Veyrune/Models/TargetDuration.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QUuid>

#include <optional>

class BackendClient;

// The goal screen's writes that reach the server at once, beside the push:
// the goal row's target columns and the soft deletion of a linked
// application. The store is left alone; what a failure means locally is the
// caller's.
class GoalDetailCalls
{
public:
    explicit GoalDetailCalls(BackendClient& client)
        : m_client(client)
    { }

    // Sets "target_duration_value", "target_duration_unit" and
    // "target_duration_per" of the goal's row, or clears all three when
    // `target` is none, with the row's "updated_at" at `changedAt`: the
    // local goal's change time, so the server's row never looks newer than
    // other edits of this device still waiting for the push (a pull would
    // take them back). A row the update did not touch is an error.
    QCoro::Task<BackendResult<void>> writeTargetDuration(
        QUuid goalId, std::optional<TargetDuration> target, QDateTime changedAt);
    // Marks the user's "goal_apps" row deleted; answers how many rows the
    // server changed (none when the reference never reached it).
    QCoro::Task<BackendResult<int>> softDeleteGoalApp(QUuid appId, QUuid userId);

private:
    BackendClient& m_client;
};
