#pragma once

#include "Veyrune/Models/TargetDuration.h"
#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Sync/Engine/SyncNow.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QUuid>

class BackendClient;
class EntityDescription;
class LocalGoalAppRef;
class LocalHabitApp;
class ModelContext;

// The screens' calls on linked applications: removing one from a goal or a
// habit, and writing a goal's target duration, at once on the server.
class AppReferenceCalls
{
public:
    AppReferenceCalls(BackendClient& client, ModelContext& store, SyncNow afterTargetDuration = {})
        : m_client(client)
        , m_store(store)
        , m_afterTargetDuration(std::move(afterTargetDuration))
    { }

    // The link leaves the store at once; its deletion goes to the server now
    // and, when that fails, with the next push, until the server has it.
    QCoro::Task<BackendResult<void>> deleteGoalApp(LocalGoalAppRef* link);
    QCoro::Task<BackendResult<void>> deleteHabitApp(LocalHabitApp* link);
    // Sets the goal's three target duration columns on the server, or empties
    // them when `target` is none, with the row's "updated_at" at `changedAt`:
    // the local goal's change time, so the server's row never looks newer than
    // other edits of this device still waiting for the push (a pull would take
    // them back). A goal the update did not reach is an error. An unforced
    // sync follows either way: it carries the columns when the call failed.
    QCoro::Task<BackendResult<void>> writeGoalTargetDuration(
        QUuid goalId, std::optional<TargetDuration> target, QDateTime changedAt);

private:
    // Saves the link's removal (recording its deletion) and sends the soft
    // delete; the server's answer settles the recorded deletion.
    QCoro::Task<BackendResult<void>> deleteLink(
        const EntityDescription& entity, QUuid id, QString table, bool byUser, QString failureLine);

    BackendClient& m_client;
    ModelContext& m_store;
    SyncNow m_afterTargetDuration;
};
