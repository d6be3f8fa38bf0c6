#include "GoalApply.h"

#include "GoalTables.h"
#include "GoalUploadRows.h"
#include "ParticipantCopy.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/NoLongerShared.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

using RecordFields::writeColumns;
using StoreRows::indexById;

namespace {

bool isLateOrEarlyNight(const std::optional<QString>& timeOfDay)
{
    return timeOfDay == QStringLiteral("early_morning") || timeOfDay == QStringLiteral("late_night");
}

// An empty weekday list from the server never clears the local one.
std::optional<QString> keptWeekdays(const std::optional<QString>& pulled, const std::optional<QString>& local)
{
    return pulled || !local || local->isEmpty() ? pulled : local;
}

// An empty time of day keeps the two night values, which older clients do not send.
std::optional<QString> keptTimeOfDay(
    const std::optional<QString>& pulled, const std::optional<QString>& local)
{
    return !pulled && isLateOrEarlyNight(local) ? local : pulled;
}

// The goal columns a pulled row copies as they are.
const RecordFields::ColumnNames& copiedGoalColumns()
{
    static const RecordFields::ColumnNames set { "title", "description", "status", "start_date", "priority",
        "difficulty", "target_date", "manual_rank", "priority_rank", "due_date_rank", "category_id",
        "next_due_day", "target_duration_value", "target_duration_per", "repeats_enabled", "repeats_count",
        "repeats_per", "repeats_mode", "repeats_month_days", "repeats_ordinal", "repeats_day_type",
        "repeats_months", "repeats_end_type", "repeats_end_date", "repeats_end_occurrences", "series_id",
        "occurrence_index", "repeats_time_zone", "started_at", "completed_at" };
    return set;
}

// The step columns a pulled row copies as they are; built once, as a first
// sync applies tens of thousands of steps.
const RecordFields::ColumnNames& copiedStepColumns()
{
    static const RecordFields::ColumnNames set { "goal_id", "title", "completed", "priority", "due_date",
        "start_date", "target_duration_value", "target_duration_unit", "time_of_day", "updated_at" };
    return set;
}

const RecordFields::Renames& goalRenames()
{
    static const RecordFields::Renames renames { { "description", "desc" } };
    return renames;
}

// What a goal shared with the user takes from its row.
const RecordFields::ColumnNames& sharedGoalColumns()
{
    static const RecordFields::ColumnNames set { "title", "description", "status", "start_date", "priority",
        "difficulty", "target_date" };
    return set;
}

// What a participant's first copy of a shared goal takes from its row.
const RecordFields::ColumnNames& participantCopyColumns()
{
    static const RecordFields::ColumnNames set { "title", "description", "status", "start_date", "priority",
        "difficulty", "target_date", "series_id", "occurrence_index", "next_due_day", "started_at",
        "completed_at" };
    return set;
}

// The push uploads these settings, so the pull takes them back; otherwise a
// change made on one device never reached the user's other devices. The three
// settings that cannot be empty locally keep their value when a row has none.
void applyRescheduling(LocalGoal& goal, const RemoteGoalDTO& row)
{
    if (row.autoRescheduleEnabled)
        goal.setAutoRescheduleEnabled(*row.autoRescheduleEnabled);
    goal.setAutoRescheduleStrategy(row.autoRescheduleStrategy);
    if (row.autoRescheduleOnMiss)
        goal.setAutoRescheduleOnMiss(*row.autoRescheduleOnMiss);
    if (row.autoRescheduleBufferDays)
        goal.setAutoRescheduleBufferDays(*row.autoRescheduleBufferDays);
}

void applyGoalColumns(LocalGoal& goal, const RemoteGoalDTO& row)
{
    const std::optional<QString> localWeekdays = goal.repeatsWeekdays();
    writeColumns(row, goal, copiedGoalColumns(), goalRenames());
    goal.setRepeatsWeekdays(keptWeekdays(row.repeatsWeekdays, localWeekdays));
    if (row.targetDurationUnit) {
        goal.setTargetDurationUnit(row.targetDurationUnit);
        goal.setTargetDurationCustomUnit(std::nullopt);
    } else if (row.targetDurationCustomUnit) {
        goal.setTargetDurationUnit(QStringLiteral("custom"));
        goal.setTargetDurationCustomUnit(row.targetDurationCustomUnit);
    } else {
        goal.setTargetDurationUnit(std::nullopt);
        goal.setTargetDurationCustomUnit(std::nullopt);
    }
    goal.setTimeOfDayType(keptTimeOfDay(row.timeOfDayType, goal.timeOfDayType()));
    goal.setCustomStartTime(ColumnCodec::parseTimeOfDay(row.customStartTime));
    goal.setCustomEndTime(ColumnCodec::parseTimeOfDay(row.customEndTime));
    goal.setBlockTimes(ColumnCodec::blockTimesFromJSON(row.blockTimes));
    applyRescheduling(goal, row);
}

// The participant's own planning values a pulled settings row brings.
const RecordFields::ColumnNames& participantSettingsColumns()
{
    static const RecordFields::ColumnNames set { "priority", "difficulty", "start_date", "target_date",
        "target_duration_value", "target_duration_unit", "target_duration_per", "target_duration_custom_unit",
        "repeats_enabled", "repeats_count", "repeats_per", "repeats_mode", "repeats_month_days",
        "repeats_ordinal", "repeats_day_type", "repeats_months", "repeats_end_type", "repeats_end_date",
        "repeats_end_occurrences", "category_id", "category_name", "manual_rank", "priority_rank",
        "due_date_rank", "started_at", "completed_at", "updated_at" };
    return set;
}

} // namespace

GoalApply::GoalApply(SyncContext& context, std::shared_ptr<SyncNotices> notices)
    : m_context(context)
    , m_notices(std::move(notices))
    , m_unsent(context.modelContext)
{ }

QCoro::Task<Result<void>> GoalApply::run(const GoalDomainPull& pulled)
{
    // What a pull writes is the server's, no local change; the scopes end
    // before each wait, so that an edit made meanwhile is recorded.
    std::optional<UnrecordedChanges> unrecorded(std::in_place, m_context.modelContext);
    indexGoals(pulled);
    applyCategories(pulled.categories);
    applyTags(pulled.tags);
    applyEntityTypeColors(pulled.entityTypeColors);
    applyOwnGoals(pulled.goals);
    // A shared list that could not be fetched says nothing about what is
    // still shared: nothing is removed for it.
    if (!pulled.sharedGoalsFailed)
        removeGoalsNoLongerShared(pulled.sharedGoals, pulled.sharedGoalsDeleted);
    applySharedGoals(pulled.sharedGoals, pulled.partnerRoles);
    applySteps(pulled.steps);
    applyRemovals<LocalStep>(m_context.modelContext, GoalTables::steps(), pulled.stepDeletions);
    applyGoalTags(pulled.goalTags);
    applyGoalCategories(pulled.goalCategories);
    removeLoggedDeletions(pulled.loggedDeletions);
    applyNotes(pulled.notes);
    unrecorded.reset();
    co_await refreshReadStatus(true);
    unrecorded.emplace(m_context.modelContext);
    announceNewNotes();
    purgeDeletedNotes();
    applyAttachments(pulled.attachments);
    applyTimerSessions(pulled.timerSessions);
    applyNotifications(pulled.notifications);
    applyParticipantProgress(pulled.participantProgress);
    applyParticipantSettings(pulled.participantSettings);
    applyRemovals<LocalParticipantProgress>(
        m_context.modelContext, GoalTables::participantProgress(), pulled.participantProgressDeletions);
    applyRemovals<LocalParticipantSettings>(
        m_context.modelContext, GoalTables::participantSettings(), pulled.participantSettingsDeletions);
    unrecorded.reset();
    co_await refreshReadStatus(false);
    PulledSaves saves = PulledSaves::loggedAs(
        m_context.modelContext, QStringLiteral("[Sync] ERROR: Failed to save modelContext: "));
    saves.save();
    co_return saves.result();
}

// The local goals every kind of this pull refers to, read in one go: the
// goals of the goal rows, and those that steps, notes and reminders name.
void GoalApply::indexGoals(const GoalDomainPull& pulled)
{
    QSet<QUuid> ids;
    for (const RemoteGoalDTO& row : pulled.goals)
        ids.insert(row.id);
    for (const RemoteGoalDTO& row : pulled.sharedGoals)
        ids.insert(row.id);
    for (const RemoteStepDTO& row : pulled.steps)
        ids.insert(row.goalId);
    for (const RemoteNoteDTO& row : pulled.notes)
        ids.insert(row.goalId);
    for (const RemoteNotificationDTO& row : pulled.notifications)
        ids.insert(row.goalId);
    m_goals = StoreRows::byIds<LocalGoal>(m_context.modelContext, QList<QUuid>(ids.begin(), ids.end()));
}

void GoalApply::applyOwnGoals(const QList<RemoteGoalDTO>& rows)
{
    const auto rules = ApplyRules<LocalGoal, RemoteGoalDTO>::of(
        GoalTables::goals(),
        [](const RemoteGoalDTO& row) {
            return std::make_unique<LocalGoal>(row.id, row.title, row.description);
        },
        [](LocalGoal& goal, const RemoteGoalDTO& row, bool) {
            applyGoalColumns(goal, row);
            goal.setUpdatedAt(row.updatedAt);
            goal.setPending(false);
        });
    rules.applyTo(m_context.modelContext, m_goals, rows);
}

// A goal its owner deleted is shared no more: its copy leaves with what the
// user wrote on it since, and the user hears of that, as when the owner ends
// the sharing. The owner decides over the goal; nothing of the user's can be
// stored under it any more.
void GoalApply::removeGoalsNoLongerShared(
    const QList<RemoteGoalDTO>& sharedRows, const QSet<QUuid>& deletedByOwner)
{
    QSet<QUuid> shared;
    for (const RemoteGoalDTO& row : sharedRows)
        shared.insert(row.id);
    ModelContext& store = m_context.modelContext;
    const QUuid user = m_context.userId;
    NoLongerShared<LocalGoal>::removeUnlistedNow(
        m_context, shared,
        [&store, user](LocalGoal& goal) {
            // The user's own planning values and progress of the goal name it by id alone.
            QList<PersistentModel*> own;
            if (LocalParticipantSettings* settings = ParticipantCopy::find(store, goal.localId(), user))
                own.append(settings);
            for (LocalParticipantProgress* progress : StoreRows::where<LocalParticipantProgress>(store,
                     Predicate::equal(QStringLiteral("goalId"), goal.localId())
                         && Predicate::equal(QStringLiteral("userId"), user)))
                own.append(progress);
            return own;
        },
        deletedByOwner);
}

void GoalApply::applySharedGoals(const QList<RemoteGoalDTO>& rows, const QHash<QUuid, QString>& roles)
{
    ModelContext& store = m_context.modelContext;
    for (const RemoteGoalDTO& row : rows) {
        LocalGoal* goal = m_goals.value(row.id);
        const bool created = !goal || goal->isDeleted();
        if (created) {
            goal = store.insert(std::make_unique<LocalGoal>(row.id, row.title, row.description));
            m_goals.insert(row.id, goal);
        }
        // A partner's later edit not sent yet stays until its push: the
        // participant's own rows go up, a goal's own row is told of and left.
        if (!created && !laterEditWins(m_unsent, *goal, row.updatedAt))
            continue;
        goal->setIsShared(true);
        goal->setPartnerRole(
            roles.contains(row.id) ? std::optional<QString>(roles.value(row.id)) : std::nullopt);
        goal->setGoalOwnerId(row.userId);
        writeColumns(row, *goal, sharedGoalColumns(), goalRenames());
        goal->setUpdatedAt(row.updatedAt);
        goal->setPending(false);
        makeParticipantCopy(row);
    }
}

void GoalApply::makeParticipantCopy(const RemoteGoalDTO& row)
{
    ModelContext& store = m_context.modelContext;
    if (m_context.userId.isNull() || ParticipantCopy::find(store, row.id, m_context.userId))
        return;
    auto copy = std::make_unique<LocalParticipantSettings>(QUuid::createUuid(), row.id, m_context.userId);
    writeColumns(row, *copy, participantCopyColumns(), goalRenames());
    copy->setPending(false);
    // Saved with the rest of the apply: a failed save of its own would take
    // back every goal applied before it.
    store.insert(std::move(copy));
}

void GoalApply::applySteps(const QList<RemoteStepDTO>& rows)
{
    auto rules = ApplyRules<LocalStep, RemoteStepDTO>::of(
        GoalTables::steps(),
        [](const RemoteStepDTO& row) {
            return std::make_unique<LocalStep>(row.id, row.goalId, row.title, std::nullopt);
        },
        [this](LocalStep& step, const RemoteStepDTO& row, bool created) {
            if (created) {
                if (LocalGoal* goal = m_goals.value(row.goalId); goal && !goal->isDeleted())
                    step.setGoal(goal);
            }
            writeColumns(row, step, copiedStepColumns());
            if (row.order)
                step.setOrder(*row.order);
            step.setPending(row.pending.value_or(false));
            // The server holds it as unsent: it goes up again with the next push.
            if (step.pending())
                m_context.modelContext.recordChange(&step);
            if (row.startDate)
                Log::debug(u"[SyncService]", Log::Marker::Pull,
                    QStringLiteral("Downloaded step '%1' with startDate: %2")
                        .arg(step.title(), ColumnCodec::dateDescription(*row.startDate)));
        });
    rules.kept = [](const LocalStep& local, const RemoteStepDTO&) {
        Log::line(u"[SyncService]", Log::Marker::Warning,
            QStringLiteral("Skipping server update for step '%1' - has local pending changes")
                .arg(local.title()));
    };
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyParticipantSettings(const QList<RemoteParticipantSettingsDTO>& rows)
{
    auto rules = ApplyRules<LocalParticipantSettings, RemoteParticipantSettingsDTO>::of(
        GoalTables::participantSettings(),
        [](const RemoteParticipantSettingsDTO& row) {
            auto settings = std::make_unique<LocalParticipantSettings>(row.id, row.goalId, row.userId);
            settings->setCreatedAt(row.createdAt);
            return settings;
        },
        [](LocalParticipantSettings& local, const RemoteParticipantSettingsDTO& row, bool) {
            const std::optional<QString> weekdays = local.repeatsWeekdays();
            const std::optional<QString> timeOfDay = local.timeOfDayType();
            writeColumns(row, local, participantSettingsColumns());
            local.setRepeatsWeekdays(keptWeekdays(row.repeatsWeekdays, weekdays));
            local.setTimeOfDayType(keptTimeOfDay(row.timeOfDayType, timeOfDay));
            local.setCustomStartTime(ColumnCodec::parseTimeOfDay(row.customStartTime));
            local.setCustomEndTime(ColumnCodec::parseTimeOfDay(row.customEndTime));
            local.setPending(false);
        });
    ModelContext& store = m_context.modelContext;
    QHash<QUuid, LocalParticipantSettings*> index
        = StoreRows::byIds<LocalParticipantSettings>(store, StoreRows::idsOf(rows));
    // The copy a shared goal brings when it first arrives is the same record
    // as the one the user's other device stored.
    adoptServerIds<LocalParticipantSettings, RemoteParticipantSettingsDTO>(
        store, index, rows,
        [](const LocalParticipantSettings& own) { return own.goalId().toString() + own.userId().toString(); },
        [](const RemoteParticipantSettingsDTO& row) {
            return row.goalId.toString() + row.userId.toString();
        });
    rules.applyTo(store, index, rows);
}
