#pragma once

#include "Veyrune/Sync/Domains/ItemPushRun.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Backend/TaskRecords.h"

#include <optional>

class LocalTask;
class LocalTaskStep;

// The task domain's share of a sync's push: tasks, their steps, notes (with
// the user's read marks) and notification settings changed on this device,
// each table in one upsert; rows deleted here go as the table's soft delete.
// A task shared with the user goes up under its owner's id, and a partner's
// deletion of one stays on the partner's device.
class TaskPush : private ItemPushRun
{
public:
    explicit TaskPush(SyncContext& context);

    QCoro::Task<BackendResult<void>> run();

    // The owner a task's row names: the user's own, or the owner of a task
    // shared with the user; none while that owner is not known here.
    static std::optional<QUuid> ownerOf(const LocalTask& task, const QUuid& userId);
    static TaskUpload taskRow(const LocalTask& task, const QUuid& ownerId);

private:
    QCoro::Task<void> pushTasks();
    QCoro::Task<void> pushSteps();
    QCoro::Task<void> pushNotes();
    QCoro::Task<void> pushNotifications();
    void logChangedSteps(const QList<LocalTaskStep*>& steps) const;

    StoreRows::Lookup<LocalTask> m_tasks;
};
