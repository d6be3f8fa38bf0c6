#include "TaskPush.h"

#include "TaskTables.h"
#include "Veyrune/Sync/Domains/DatedSteps.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/OwnerDeletion.h"
#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

constexpr QStringView serviceTag = u"[SyncService]";

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

TaskPush::TaskPush(SyncContext& context)
    : ItemPushRun(context)
    , m_tasks(context.modelContext)
{ }

QCoro::Task<BackendResult<void>> TaskPush::run()
{
    const QList<Table<TaskPush>> tables { &TaskPush::pushTasks, &TaskPush::pushSteps, &TaskPush::pushNotes,
        &TaskPush::pushNotifications };
    co_return co_await runTables(*this, tables);
}

std::optional<QUuid> TaskPush::ownerOf(const LocalTask& task, const QUuid& userId)
{
    if (!task.isShared())
        return userId;
    return task.taskOwnerId();
}

TaskUpload TaskPush::taskRow(const LocalTask& task, const QUuid& ownerId)
{
    static const RecordFields::Renames renames { { "description", "desc" } };
    static const RecordFields::ColumnNames computed { "user_id", "custom_start_time", "custom_end_time",
        "block_times" };
    TaskUpload row = RecordFields::readRecord<TaskUpload>(task, renames, computed);
    row.userId = ownerId;
    row.customStartTime = ColumnCodec::formatTimeOfDay(task.customStartTime());
    row.customEndTime = ColumnCodec::formatTimeOfDay(task.customEndTime());
    row.blockTimes = ColumnCodec::blockTimesJSON(task.blockTimes());
    return row;
}

QCoro::Task<void> TaskPush::pushTasks()
{
    const auto changes = LocalChanges<LocalTask>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<PushRow> rows;
    for (LocalTask* task : std::as_const(changes.rows)) {
        // A shared task whose owner is not known yet waits for the pull that names it.
        const std::optional<QUuid> owner = ownerOf(*task, m_context.userId);
        if (!owner)
            continue;
        if (OwnerDeletion::keptLocal(m_context, *task, *owner, changes.recordOf(task)))
            continue;
        rows.append(PushStage::rowOf(*task, taskRow(*task, *owner), changes.recordOf(task)));
    }
    PushStage stage { TaskTables::tasks(), QStringLiteral("[Sync][ERROR] Upsert tasks:") };
    stage.rowsMayBeOthers = true;
    co_await pushChanged(stage, changes, rows);
}

QCoro::Task<void> TaskPush::pushSteps()
{
    const auto changes
        = LocalChanges<LocalTaskStep>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> taskIds;
    for (const LocalTaskStep* step : std::as_const(changes.rows))
        taskIds.append(step->taskId());
    const QSet<QUuid> tasks = parentsSent(m_tasks, taskIds);
    markDatedSteps(m_context.modelContext, changes.rows, QStringLiteral("task"));
    logChangedSteps(changes.rows);
    QList<PushRow> rows;
    for (LocalTaskStep* step : std::as_const(changes.rows)) {
        // A step whose task is not here or not on the server yet waits for it.
        if (tasks.contains(step->taskId()))
            rows.append(PushStage::rowOf(
                *step, ItemUploadRows::stepRow<TaskStepUpload>(*step), changes.recordOf(step)));
    }
    PushStage stage { TaskTables::steps(), QStringLiteral("[SyncService] ❌ ERROR uploading task steps:") };
    stage.rowsMayBeOthers = true;
    if (rows.isEmpty()) {
        if (!changes.rows.isEmpty())
            Log::debug(serviceTag, Log::Marker::Nothing, QStringLiteral("No task steps payload to upload"));
    } else {
        Log::debug(serviceTag, Log::Marker::Push,
            QStringLiteral("Uploading %1 task steps to server...").arg(rows.size()));
    }
    const PushOutcome outcome = co_await pushChanged(stage, changes, rows);
    if (!rows.isEmpty() && !outcome.error)
        Log::debug(serviceTag, Log::Marker::Done,
            QStringLiteral("Successfully uploaded %1 task steps").arg(outcome.sent));
}

void TaskPush::logChangedSteps(const QList<LocalTaskStep*>& steps) const
{
    Log::debug(serviceTag, Log::Marker::Counts,
        QStringLiteral("Push: Found %1 changed task steps").arg(steps.size()));
    for (const LocalTaskStep* step : steps.mid(0, 3))
        Log::writeDebug(
            QStringLiteral("[SyncService]    - '%1' pending=%2 startDate=%3")
                .arg(step->title(), flag(step->pending()), ColumnCodec::dateDescription(step->startDate())));
}

QCoro::Task<void> TaskPush::pushNotes()
{
    const auto changes
        = LocalChanges<LocalTaskNote>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> taskIds;
    for (const LocalTaskNote* note : std::as_const(changes.rows))
        taskIds.append(note->taskId());
    const QSet<QUuid> tasks = parentsSent(m_tasks, taskIds);
    const std::function<bool(const LocalTaskNote&)> taskHeld
        = [tasks](const LocalTaskNote& note) { return tasks.contains(note.taskId()); };
    const PushStage stage { TaskTables::notes(),
        QStringLiteral("[SyncService][ERROR] Failed to sync task note:") };
    co_await pushOwnNotes<TaskNoteUpload, LocalTaskNote>(stage, NoteReadStatus::task, taskHeld);
}

QCoro::Task<void> TaskPush::pushNotifications()
{
    const auto changes
        = LocalChanges<LocalTaskNotification>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> taskIds;
    for (const LocalTaskNotification* notification : std::as_const(changes.rows))
        taskIds.append(notification->taskId());
    const QSet<QUuid> tasks = parentsSent(m_tasks, taskIds);
    QList<PushRow> rows;
    for (LocalTaskNotification* notification : std::as_const(changes.rows)) {
        // Another user's setting is theirs; a setting of a task not on the server yet waits.
        if (notification->userId() == m_context.userId && tasks.contains(notification->taskId()))
            rows.append(PushStage::rowOf(*notification,
                ItemUploadRows::notificationRow<TaskNotificationUpload>(*notification),
                changes.recordOf(notification)));
    }
    const PushStage stage { TaskTables::notifications(),
        QStringLiteral("[Sync][ERROR] Upsert task notifications:") };
    co_await pushChanged(stage, changes, rows);
}
