#include "TaskPull.h"

#include "TaskTables.h"
#include "Veyrune/Sync/Domains/NoteReadStatus.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/ItemNoteRules.h"
#include "Veyrune/Sync/Engine/NoLongerShared.h"
#include "Veyrune/Sync/Engine/NotificationSettingRules.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QSet>
#include <QTimer>

#include <algorithm>

using RecordFields::writeColumns;

namespace {

constexpr QStringView serviceTag = u"[SyncService]";

// The task columns a pulled row copies as they are.
const RecordFields::ColumnNames& copiedTaskColumns()
{
    static const RecordFields::ColumnNames set { "title", "description", "status", "start_date",
        "target_date", "priority", "difficulty", "manual_rank", "priority_rank", "due_date_rank",
        "category_id", "category_name", "repeats_enabled", "repeats_count", "repeats_per", "repeats_mode",
        "repeats_weekdays", "repeats_month_days", "repeats_ordinal", "repeats_day_type", "repeats_months",
        "repeats_end_type", "repeats_end_date", "repeats_end_occurrences", "started_at", "completed_at",
        "updated_at", "target_duration_value", "target_duration_unit", "target_duration_per",
        "target_duration_custom_unit", "time_of_day_type", "series_id", "occurrence_index",
        "repeats_time_zone" };
    return set;
}

const RecordFields::ColumnNames& copiedStepColumns()
{
    static const RecordFields::ColumnNames set { "title", "completed", "order", "priority", "due_date",
        "start_date", "target_duration_value", "target_duration_unit", "time_of_day", "updated_at" };
    return set;
}

void applyTaskColumns(LocalTask& task, const RemoteTaskDTO& row)
{
    static const RecordFields::Renames renames { { "description", "desc" } };
    writeColumns(row, task, copiedTaskColumns(), renames);
    task.setCustomStartTime(ColumnCodec::parseTimeOfDay(row.customStartTime));
    task.setCustomEndTime(ColumnCodec::parseTimeOfDay(row.customEndTime));
    task.setBlockTimes(ColumnCodec::blockTimesFromJSON(row.blockTimes));
    task.setPending(false);
}

std::unique_ptr<LocalTask> newTask(const RemoteTaskDTO& row)
{
    return std::make_unique<LocalTask>(row.id, row.title, row.description);
}

void logFetchedTasks(const QList<RemoteTaskDTO>& rows)
{
    Log::debug(
        serviceTag, Log::Marker::Done, QStringLiteral("Fetched %1 tasks from server").arg(rows.size()));
    if (!Log::isDebugEnabled())
        return;
    for (const RemoteTaskDTO& row : rows)
        Log::writeDebug(
            QStringLiteral("[SyncService]    - Task: '%1' (ID: %2)%3")
                .arg(row.title, uuidText(row.id), row.deletedAt ? QStringLiteral(" [DELETED]") : QString()));
}

} // namespace

TaskPull::TaskPull(SyncContext& context, std::shared_ptr<SyncNotices> notices)
    : m_context(context)
    , m_notices(std::move(notices))
    , m_saves(context.modelContext, QStringLiteral("The pulled tasks"))
{ }

QCoro::Task<Result<void>> TaskPull::run()
{
    using Stage = QCoro::Task<void> (TaskPull::*)();
    const Stage stages[] { &TaskPull::pullTasks, &TaskPull::pullSharedTasks, &TaskPull::pullSteps,
        &TaskPull::pullNotes, &TaskPull::pullNotifications };
    for (const Stage stage : stages) {
        co_await (this->*stage)();
        // The store is back at its last save: what names the rows it took
        // back waits for the next pull with them.
        if (!m_saves.ok())
            break;
    }
    co_return m_saves.result();
}

void TaskPull::save()
{
    m_saves.save();
}

QList<QUuid> TaskPull::localTaskIds() const
{
    QList<QUuid> ids;
    for (const LocalTask* task : StoreRows::fetchAll<LocalTask>(m_context.modelContext))
        ids.append(task->localId());
    return ids;
}

QCoro::Task<void> TaskPull::pullTasks()
{
    Log::debug(serviceTag, {}, QStringLiteral("→ pullTasks() started"));
    if (!SyncQueries::mayHaveChanged(m_context, QLatin1StringView("tasks")))
        co_return;
    Log::debug(serviceTag, Log::Marker::Pull,
        QStringLiteral("Fetching all tasks for user: %1").arg(uuidText(m_context.userId)));
    const BackendResult<QList<RemoteTaskDTO>> rows
        = co_await SyncQueries::readOwnWhole<RemoteTaskDTO>(m_context, QStringLiteral("tasks"));
    if (!rows)
        co_return;
    logFetchedTasks(*rows);
    applyOwnTasks(*rows);
    save();
}

void TaskPull::applyOwnTasks(const QList<RemoteTaskDTO>& rows)
{
    UnrecordedChanges unrecorded(m_context.modelContext);
    // A deletion is the row's latest edit, weighed like any other: a local
    // change made after it and not sent yet stays, and brings the task back.
    const auto rules = ApplyRules<LocalTask, RemoteTaskDTO>::of(TaskTables::tasks(), &newTask,
        [](LocalTask& task, const RemoteTaskDTO& row, bool) { applyTaskColumns(task, row); });
    rules.applyTo(m_context.modelContext, rows);
}

QCoro::Task<void> TaskPull::pullSharedTasks()
{
    SyncContext& context = m_context;
    // Without a live link the list is empty, which the question says unread.
    BackendResult<QList<PartnerTaskRoleRow>> links = QList<PartnerTaskRoleRow> {};
    if (SyncQueries::mayHaveChanged(context, QLatin1StringView("task_partners")))
        links = co_await context.client.from(QStringLiteral("v_task_partners_detailed"))
                    .select(QStringLiteral("task_id,role"))
                    .eq(QStringLiteral("user_id"), context.userId)
                    .eq(QStringLiteral("status"), QStringLiteral("active"))
                    .cancelledBy(context.cancel)
                    .decodeRows<PartnerTaskRoleRow>();
    // Without the list of links nothing is known of what is still shared.
    if (!links)
        co_return;
    QHash<QUuid, std::optional<QString>> roles;
    QList<QUuid> ids;
    for (const PartnerTaskRoleRow& link : *links) {
        if (!roles.contains(link.taskId))
            ids.append(link.taskId);
        roles.insert(link.taskId, link.role);
    }
    const std::function<QueryBuilder()> liveTasks = SyncQueries::liveRows(context, QStringLiteral("tasks"));
    const BackendResult<QList<RemoteTaskDTO>> tasks = co_await SyncQueries::readChunked<RemoteTaskDTO>(
        liveTasks, QStringLiteral("id"), ids, SyncQueries::IdChunkSize);
    // A list that could not be read whole says nothing about what is no longer
    // shared: the local shared tasks stay as they are.
    if (!tasks)
        co_return;
    applySharedTasks(*tasks, roles, true);
    save();
}

void TaskPull::applySharedTasks(
    const QList<RemoteTaskDTO>& rows, const QHash<QUuid, std::optional<QString>>& roles, bool complete)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    if (complete) {
        QSet<QUuid> listed;
        for (const RemoteTaskDTO& row : rows)
            listed.insert(row.id);
        NoLongerShared<LocalTask>(m_context).removeUnlisted(listed);
    }
    // The copy mirrors the owner's row whole (a partner's upload sends it
    // back whole), except a deletion the partner made of its own copy.
    auto rules = ApplyRules<LocalTask, RemoteTaskDTO>::of(
        TaskTables::tasks(), &newTask, [&roles](LocalTask& task, const RemoteTaskDTO& row, bool) {
            task.setIsShared(true);
            task.setPartnerRole(roles.value(row.id));
            task.setTaskOwnerId(row.userId);
            applyTaskColumns(task, row);
        });
    rules.removalHereStands = true;
    rules.applyTo(store, rows);
}

QCoro::Task<void> TaskPull::pullSteps()
{
    const QList<QUuid> taskIds = localTaskIds();
    if (taskIds.isEmpty())
        co_return;
    SyncContext& context = m_context;
    const std::function<QueryBuilder()> liveSteps
        = SyncQueries::liveRows(context, QStringLiteral("task_steps"));
    const BackendResult<QList<RemoteTaskStepDTO>> steps
        = co_await SyncQueries::readChunked<RemoteTaskStepDTO>(
            liveSteps, QStringLiteral("task_id"), taskIds, SyncQueries::IdChunkSize);
    // A failed read is no empty one: nothing is swept for it.
    if (!steps)
        co_return;
    applySteps(*steps, taskIds);
    save();
}

void TaskPull::applySteps(const QList<RemoteTaskStepDTO>& rows, const QList<QUuid>& taskIds)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    UnsentChanges unsent(store);
    const QHash<QUuid, LocalTask*> tasks = StoreRows::byIds<LocalTask>(store, taskIds);
    QList<RemoteTaskStepDTO> held;
    for (const RemoteTaskStepDTO& row : rows) {
        if (tasks.contains(row.itemId))
            held.append(row);
    }
    auto rules = ApplyRules<LocalTaskStep, RemoteTaskStepDTO>::of(
        TaskTables::steps(),
        [](const RemoteTaskStepDTO& row) {
            return std::make_unique<LocalTaskStep>(row.id, row.itemId, row.title, row.order);
        },
        [&tasks](LocalTaskStep& step, const RemoteTaskStepDTO& row, bool created) {
            if (created)
                step.setTask(tasks.value(row.itemId));
            writeColumns(row, step, copiedStepColumns());
            step.setPending(row.pending.value_or(false));
        });
    rules.kept = [](const LocalTaskStep& local, const RemoteTaskStepDTO&) {
        Log::line(serviceTag, Log::Marker::Warning,
            QStringLiteral("Skipping server update for task step '%1' - has local pending changes")
                .arg(local.title()));
    };
    rules.applyTo(store, held);

    // The read holds every live step of these tasks: a step it lacks was
    // deleted on the server (softly, or removed whole), and goes unless it
    // holds a change not sent yet.
    QSet<QUuid> live;
    for (const RemoteTaskStepDTO& row : rows)
        live.insert(row.id);
    for (LocalTask* task : tasks) {
        for (LocalTaskStep* step : task->steps()) {
            if (!live.contains(step->localId()) && !unsent.contains(*step))
                store.remove(step);
        }
    }
}

QCoro::Task<void> TaskPull::pullNotes()
{
    const QList<QUuid> taskIds = localTaskIds();
    if (taskIds.isEmpty())
        co_return;
    SyncContext& context = m_context;
    const std::function<QueryBuilder()> liveNotes
        = SyncQueries::liveRows(context, QStringLiteral("task_notes"));
    auto notesRead = SyncQueries::readChunked<RemoteTaskNoteDTO>(
        liveNotes, QStringLiteral("task_id"), taskIds, SyncQueries::IdChunkSize);
    auto deletionsRead = SyncQueries::readDeletionsOf<LocalTaskNote>(context, QStringLiteral("task_notes"));
    BackendResult<QList<RemoteTaskNoteDTO>> notes = co_await std::move(notesRead);
    const BackendResult<QList<DeletedRowDTO>> deletions = co_await std::move(deletionsRead);
    if (!notes) {
        if (!notes.error().isCancelled())
            Log::write(QStringLiteral("[SyncService][ERROR] Failed to pull task notes: ")
                + notes.error().description());
        co_return;
    }
    // Newest first, as the notices of new notes go out.
    std::stable_sort(
        notes->begin(), notes->end(), [](const RemoteTaskNoteDTO& first, const RemoteTaskNoteDTO& second) {
            return first.createdAt > second.createdAt;
        });
    applyNotes(*notes, deletions ? *deletions : QList<DeletedRowDTO> {});
    // A failed read of the marks leaves the local ones as they are.
    const QHash<QUuid, LocalTaskNote*> notesById
        = StoreRows::indexById(StoreRows::fetchAll<LocalTaskNote>(context.modelContext));
    (void)co_await NoteReadStatus::apply(context, NoteReadStatus::task.table, notesById);
    save();
}

void TaskPull::applyNotes(const QList<RemoteTaskNoteDTO>& rows, const QList<DeletedRowDTO>& deletions)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    QList<QUuid> taskIds;
    for (const RemoteTaskNoteDTO& row : rows)
        taskIds.append(row.itemId);
    const QHash<QUuid, LocalTask*> tasks = StoreRows::byIds<LocalTask>(store, taskIds);
    QList<PulledNote> held;
    for (const RemoteTaskNoteDTO& row : rows) {
        if (tasks.contains(row.itemId))
            held.append(pulledNote(row));
    }
    const std::shared_ptr<SyncNotices> notices = m_notices;
    auto rules = itemNoteRules<LocalTaskNote>(TaskTables::notes(), m_context.userId, {},
        [&tasks, notices](LocalTaskNote& note, const PulledNote& row) {
            const LocalTask* task = tasks.value(row.itemId);
            if (!notices || task->deletedAt())
                return;
            // The notice runs once the pull has moved on, with values taken now.
            QTimer::singleShot(0,
                [notices, noteId = note.localId(), author = note.authorName(), title = task->title(),
                    taskId = task->localId()] {
                    notices->notifyNoteAdded(noteId, author, title, { ItemKind::task, taskId });
                });
        });
    rules.applyTo(store, held);
    applyRemovals<LocalTaskNote>(store, TaskTables::notes(), deletions);
}

QCoro::Task<void> TaskPull::pullNotifications()
{
    static const QString selected = QStringLiteral(
        "id,task_id,user_id,is_enabled,timing,custom_minutes,custom_hours,custom_days,custom_weeks,has_alarm,"
        "trigger_reschedule_on_dismiss,reschedule_notification_sent,last_rescheduled_at,notification_fire_at,"
        "created_at,updated_at,delivered_fire_at");
    if (m_context.since && !m_context.changes.mayHaveRows(QLatin1StringView("task_notifications")))
        co_return;
    QueryBuilder query = SyncQueries::readChanged(m_context, QStringLiteral("task_notifications"), selected);
    query.eq(QStringLiteral("user_id"), m_context.userId);
    const BackendResult<QList<RemoteTaskNotificationDTO>> rows
        = SyncQueries::bounded(m_context, co_await query.decodeRows<RemoteTaskNotificationDTO>());
    if (!rows) {
        Log::write(QStringLiteral("[Sync] ERROR pulling task notifications: ") + rows.error().description());
        co_return;
    }
    applyNotifications(*rows);
    save();
}

void TaskPull::applyNotifications(const QList<RemoteTaskNotificationDTO>& rows)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    QList<QUuid> taskIds;
    for (const RemoteTaskNotificationDTO& row : rows)
        taskIds.append(row.itemId);
    const QHash<QUuid, LocalTask*> tasks = StoreRows::byIds<LocalTask>(store, taskIds);
    const std::shared_ptr<SyncNotices> notices = m_notices;
    auto rules = notificationSettingRules<LocalTaskNotification, RemoteTaskNotificationDTO>(
        TaskTables::notifications(),
        [](const RemoteTaskNotificationDTO& row) {
            auto notification = std::make_unique<LocalTaskNotification>(
                row.id, row.itemId, row.userId, row.isEnabled, NotificationTiming::none, row.hasAlarm);
            notification->setCreatedAt(row.createdAt);
            return notification;
        },
        [&tasks, notices](LocalTaskNotification& local, const RemoteTaskNotificationDTO& row) {
            if (LocalTask* task = tasks.value(row.itemId); task && notices)
                notices->armReminder(ItemKind::task, local.localId());
        });
    rules.applyTo(store, rows);
}
