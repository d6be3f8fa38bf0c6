#include "GoalApply.h"

#include "GoalTables.h"
#include "Veyrune/Sync/Domains/NoteAttachment/NoteAttachmentRows.h"
#include "Veyrune/Sync/Domains/NoteReadStatus.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/ItemNoteRules.h"
#include "Veyrune/Sync/Engine/NotificationSettingRules.h"
#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QTimer>

// What the people of a goal do on it as a pull brings it: notes with their
// read marks and attachments, timer sessions, reminders, and each
// participant's progress.

using RecordFields::writeColumns;
using StoreRows::fetchAll;
using StoreRows::indexById;

namespace {

// What a pulled timer session changes of a stored one.
const RecordFields::ColumnNames& timerSessionColumns()
{
    static const RecordFields::ColumnNames set { "goal_id", "task_id", "habit_id", "ended_at",
        "duration_seconds", "target_duration_seconds", "was_completed", "pomodoro_cycles_completed",
        "break_time_seconds", "is_pomodoro_session", "notes", "updated_at" };
    return set;
}

// What a pulled progress row changes of a stored one.
const RecordFields::ColumnNames& progressColumns()
{
    static const RecordFields::ColumnNames set { "completed", "completed_at", "personal_notes",
        "updated_at" };
    return set;
}

} // namespace

void GoalApply::applyNotes(const QList<RemoteNoteDTO>& rows)
{
    m_localNotes = fetchAll<LocalNote>(m_context.modelContext);
    m_notes = indexById(m_localNotes);
    const auto knownGoal = [this](const PulledNote& row) -> LocalGoal* {
        LocalGoal* goal = m_goals.value(row.itemId);
        return goal && !goal->isDeleted() ? goal : nullptr;
    };
    auto rules = itemNoteRules<LocalNote>(
        GoalTables::notes(), m_context.userId,
        // A note of a goal this device does not hold is kept, hidden with it.
        [knownGoal](const PulledNote& row) { return !knownGoal(row); },
        [this, knownGoal](LocalNote& note, const PulledNote& row) {
            LocalGoal* goal = knownGoal(row);
            if (!goal->deletedAt())
                m_newNotes.append({ &note, goal });
        });
    rules.applyTo(m_context.modelContext, m_notes, pulledNotes(rows));
}

QCoro::Task<void> GoalApply::refreshReadStatus(bool logFailure)
{
    const BackendResult<void> refreshed
        = co_await NoteReadStatus::apply(m_context, QStringLiteral("goal_note_read_status"), m_notes);
    if (!refreshed && logFailure)
        Log::write(QStringLiteral("[Sync][ERROR] Failed to fetch goal note read status: ")
            + refreshed.error().description());
}

void GoalApply::announceNewNotes()
{
    if (!m_notices)
        return;
    for (const auto& [note, goal] : std::as_const(m_newNotes)) {
        // The notice runs once the apply has moved on, with values taken now.
        QTimer::singleShot(0,
            [notices = m_notices, noteId = note->localId(), author = note->authorName(),
                title = goal->title(), goalId = goal->localId()] {
                notices->notifyNoteAdded(noteId, author, title, { ItemKind::goal, goalId });
            });
    }
}

// Notes deleted on this device leave the store once the server has the
// deletion; one still waiting to be sent stays until the push carries it.
void GoalApply::purgeDeletedNotes()
{
    for (LocalNote* note : std::as_const(m_localNotes)) {
        if (note->isDeleted() || !note->deletedAt() || m_unsent.contains(*note))
            continue;
        if (m_notes.value(note->localId()) != note)
            continue;
        m_notes.remove(note->localId());
        m_context.modelContext.remove(note);
    }
}

void GoalApply::applyAttachments(const QList<RemoteNoteAttachmentDTO>& rows)
{
    NoteAttachmentRows::apply(m_context.modelContext, rows);
}

void GoalApply::applyTimerSessions(const QList<RemoteTimerSessionDTO>& rows)
{
    auto rules = ApplyRules<LocalTimerSession, RemoteTimerSessionDTO>::of(
        GoalTables::timerSessions(),
        [](const RemoteTimerSessionDTO& row) {
            auto session = std::make_unique<LocalTimerSession>(
                row.id, row.goalId, row.taskId, row.habitId, row.userId, row.startedAt);
            session->setCreatedAt(row.createdAt);
            return session;
        },
        [](LocalTimerSession& local, const RemoteTimerSessionDTO& row, bool) {
            writeColumns(row, local, timerSessionColumns());
            local.setPending(false);
        });
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyNotifications(const QList<RemoteNotificationDTO>& rows)
{
    auto rules = notificationSettingRules<LocalGoalNotification, RemoteNotificationDTO>(
        GoalTables::notifications(),
        [](const RemoteNotificationDTO& row) {
            auto notification = std::make_unique<LocalGoalNotification>(
                row.id, row.goalId, row.userId, row.isEnabled, NotificationTiming::none, row.hasAlarm);
            notification->setCreatedAt(row.createdAt);
            return notification;
        },
        [this](LocalGoalNotification& local, const RemoteNotificationDTO& row) {
            LocalGoal* goal = m_goals.value(row.goalId);
            if (goal && !goal->isDeleted() && m_notices)
                m_notices->armReminder(ItemKind::goal, local.localId());
        });
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyParticipantProgress(const QList<RemoteParticipantProgressDTO>& rows)
{
    auto rules = ApplyRules<LocalParticipantProgress, RemoteParticipantProgressDTO>::of(
        GoalTables::participantProgress(),
        [](const RemoteParticipantProgressDTO& row) {
            auto progress = std::make_unique<LocalParticipantProgress>(
                row.id, row.goalId, row.userId, row.stepId, row.completed, row.personalNotes);
            progress->setCreatedAt(row.createdAt);
            return progress;
        },
        [](LocalParticipantProgress& local, const RemoteParticipantProgressDTO& row, bool) {
            writeColumns(row, local, progressColumns());
            local.setPending(false);
        });
    rules.applyTo(m_context.modelContext, rows);
}
