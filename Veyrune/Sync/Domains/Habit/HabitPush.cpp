#include "HabitPush.h"

#include "AppReferenceSync.h"
#include "HabitTables.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/OwnerDeletion.h"
#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"

#include "Veyrune/Backend/ParticipantRecords.h"
#include "Veyrune/Platform/Foundation/Log.h"

HabitPush::HabitPush(SyncContext& context)
    : ItemPushRun(context)
    , m_habits(context.modelContext)
    , m_goals(context.modelContext)
{ }

QCoro::Task<BackendResult<void>> HabitPush::run()
{
    // Habits first: their logs, notes and linked applications name them.
    const QList<Table<HabitPush>> tables { &HabitPush::pushHabits, &HabitPush::pushLogs,
        &HabitPush::pushNotes, &HabitPush::pushParticipantSettings, &HabitPush::pushHabitApps,
        &HabitPush::pushGoalApps };
    co_return co_await runTables(*this, tables);
}

std::optional<QUuid> HabitPush::ownerOf(const LocalHabit& habit, const QUuid& userId)
{
    if (!habit.isShared())
        return userId;
    return habit.habitOwnerId();
}

HabitUpsert HabitPush::habitRow(const LocalHabit& habit, const QUuid& ownerId)
{
    static const RecordFields::Renames renames { { "description", "desc" }, { "habit_type", "habitTypeRaw" },
        { "status", "statusRaw" } };
    static const RecordFields::ColumnNames computed { "user_id", "block_times" };
    HabitUpsert row = RecordFields::readRecord<HabitUpsert>(habit, renames, computed);
    row.userId = ownerId;
    row.blockTimes = ColumnCodec::blockTimesJSON(habit.blockTimes());
    // The row is the owner's: a partner's view of it (shared, in a role, by
    // whom) stays on the partner's device.
    row.isShared = false;
    row.partnerRole = std::nullopt;
    row.habitOwnerId = std::nullopt;
    row.habitOwnerName = std::nullopt;
    return row;
}

QCoro::Task<void> HabitPush::pushHabits()
{
    const auto changes = LocalChanges<LocalHabit>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<PushRow> rows;
    for (LocalHabit* habit : std::as_const(changes.rows)) {
        const std::optional<QUuid> owner = ownerOf(*habit, m_context.userId);
        if (!owner)
            continue;
        if (OwnerDeletion::keptLocal(m_context, *habit, *owner, changes.recordOf(habit)))
            continue;
        rows.append(PushStage::rowOf(*habit, habitRow(*habit, *owner), changes.recordOf(habit)));
    }
    PushStage stage { HabitTables::habits(), QStringLiteral("[Sync][ERROR] Upsert habits:") };
    stage.rowsMayBeOthers = true;
    co_await pushChanged(stage, changes, rows);
}

QCoro::Task<void> HabitPush::pushLogs()
{
    const auto changes
        = LocalChanges<LocalHabitLog>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> habitIds;
    for (const LocalHabitLog* log : std::as_const(changes.rows))
        habitIds.append(log->habitId());
    const QSet<QUuid> habits = parentsSent(m_habits, habitIds);
    QList<PushRow> rows;
    for (LocalHabitLog* log : std::as_const(changes.rows)) {
        // Other users' logs are theirs; a log of a habit not on the server yet waits for it.
        if (log->userId() == m_context.userId && habits.contains(log->habitId()))
            rows.append(PushStage::rowOf(
                *log, RecordFields::readRecord<RemoteHabitLogUpsert>(*log), changes.recordOf(log)));
    }
    PushStage stage { HabitTables::logs(), QStringLiteral("[Sync][ERROR] Upsert habit logs:") };
    stage.rowsMayBeOthers = true;
    co_await pushChanged(stage, changes, rows);
}

QCoro::Task<void> HabitPush::pushNotes()
{
    const auto changes
        = LocalChanges<LocalHabitNote>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> habitIds;
    for (const LocalHabitNote* note : std::as_const(changes.rows))
        habitIds.append(note->habitId());
    const QSet<QUuid> habits = parentsSent(m_habits, habitIds);
    const std::function<bool(const LocalHabitNote&)> habitHeld
        = [habits](const LocalHabitNote& note) { return habits.contains(note.habitId()); };
    const PushStage stage { HabitTables::notes(), QStringLiteral("[SyncService][ERROR] pushHabitNotes:") };
    const PushOutcome outcome
        = co_await pushOwnNotes<HabitNoteUpload, LocalHabitNote>(stage, NoteReadStatus::habit, habitHeld);
    // The stage names the notes' own failure; the push says it goes on past it.
    if (outcome.error)
        Log::write(QStringLiteral("[Sync][ERROR] Push habit notes: ") + outcome.error->description());
}

QCoro::Task<void> HabitPush::pushParticipantSettings()
{
    const auto changes = LocalChanges<LocalParticipantHabitSettings>::read(
        m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> habitIds;
    for (const LocalParticipantHabitSettings* settings : std::as_const(changes.rows))
        habitIds.append(settings->habitId());
    const QSet<QUuid> habits = parentsSent(m_habits, habitIds);
    static const RecordFields::ColumnNames neverSent { "deleted_at" };
    QList<PushRow> rows;
    for (LocalParticipantHabitSettings* settings : std::as_const(changes.rows)) {
        // Another user's settings on this device are theirs to send.
        if (settings->userId() == m_context.userId && habits.contains(settings->habitId()))
            rows.append(PushStage::rowOf(*settings,
                RecordFields::readRecord<ParticipantHabitSettingsRow>(*settings, {}, neverSent),
                changes.recordOf(settings)));
    }
    PushStage stage { HabitTables::participantSettings(),
        QStringLiteral("[Sync][ERROR] Upsert participant_habit_settings:") };
    stage.rowsMayBeOthers = true;
    co_await pushChanged(stage, changes, rows);
}

template <typename Link, typename Owner>
QCoro::Task<void> HabitPush::pushLinks(PushStage stage, StoreRows::Lookup<Owner>& owners)
{
    using Kind = AppLinkKind<Link>;
    const auto changes = LocalChanges<Link>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> ownerIds;
    for (const Link* link : std::as_const(changes.rows))
        ownerIds.append(Kind::ownerOf(*link));
    const QSet<QUuid> held = parentsSent(owners, ownerIds);
    QList<PushRow> rows;
    for (Link* link : std::as_const(changes.rows)) {
        if (held.contains(Kind::ownerOf(*link)))
            rows.append(AppReferenceSync::uploadRow(*link, m_context.userId, changes.recordOf(link)));
    }
    stage.rowsMayBeOthers = true;
    co_await pushChanged(stage, changes, rows);
}

QCoro::Task<void> HabitPush::pushHabitApps()
{
    // A refused upload is logged as every other table's is, though the goal
    // links alone name theirs: a failure nobody can see is one nobody can fix.
    const PushStage stage { HabitTables::habitApps(), QStringLiteral("[Sync][ERROR] Upsert habit apps:") };
    co_await pushLinks<LocalHabitApp>(stage, m_habits);
}

QCoro::Task<void> HabitPush::pushGoalApps()
{
    PushStage stage { HabitTables::goalApps(),
        QStringLiteral("pushPendingGoalApps: Failed to sync app refs:") };
    // A link the server refused alone is named by its application.
    stage.reportRowFailure
        = [](SyncContext&, const PushRow& row, const BackendError& error) -> QCoro::Task<void> {
        const auto* link = static_cast<const LocalGoalAppRef*>(row.model);
        Log::write(QStringLiteral("pushPendingGoalApps: Failed to sync app ref %1: %2")
                       .arg(link->appName(), error.description()));
        co_return;
    };
    co_await pushLinks<LocalGoalAppRef>(stage, m_goals);
}
