#include "GoalApply.h"

#include "GoalUploadRows.h"
#include "ParticipantCopy.h"
#include "Veyrune/Sync/Domains/NoteAttachment/NoteAttachmentRows.h"
#include "Veyrune/Sync/Domains/NoteReadStatus.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/ItemNoteRules.h"
#include "Veyrune/Sync/Engine/NoLongerShared.h"
#include "Veyrune/Sync/Engine/NotificationSettingRules.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/RecordFields.h"

#include "Veyrune/Models/LinkKey.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QTimer>

using RecordFields::writeColumns;
using StoreRows::fetchAll;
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

void markDeleted(LocalGoal& goal, const RemoteGoalDTO& row)
{
    goal.setDeletedAt(row.deletedAt);
    goal.setUpdatedAt(row.updatedAt);
    goal.setPending(false);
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
    removeDeletedRows<LocalStep>(m_context.modelContext, pulled.stepDeletions);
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
    removeDeletedRows<LocalParticipantProgress>(m_context.modelContext, pulled.participantProgressDeletions);
    removeDeletedRows<LocalParticipantSettings>(m_context.modelContext, pulled.participantSettingsDeletions);
    unrecorded.reset();
    co_await refreshReadStatus(false);
    PulledSaves saves = PulledSaves::loggedAs(
        m_context.modelContext, QStringLiteral("[Sync] ERROR: Failed to save modelContext: "));
    saves.save();
    co_return saves.result();
}

void GoalApply::applyCategories(const QList<RemoteCategoryDTO>& rows)
{
    const auto rules = ApplyRules<LocalCategory, RemoteCategoryDTO>::byEditTime(
        &RemoteCategoryDTO::updatedAt,
        [](const RemoteCategoryDTO& row) {
            return std::make_unique<LocalCategory>(row.id, row.name, row.colorHex, row.updatedAt);
        },
        [](LocalCategory& local, const RemoteCategoryDTO& row, bool) {
            local.setName(row.name);
            local.setColorHex(row.colorHex);
            local.setUpdatedAt(row.updatedAt);
        });
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyTags(const QList<RemoteTagDTO>& rows)
{
    const auto rules = ApplyRules<LocalTag, RemoteTagDTO>::byEditTime(
        &RemoteTagDTO::updatedAt,
        [](const RemoteTagDTO& row) {
            return std::make_unique<LocalTag>(row.id, row.name, std::nullopt, row.userId, row.updatedAt);
        },
        [](LocalTag& local, const RemoteTagDTO& row, bool) {
            local.setName(row.name);
            local.setUpdatedAt(row.updatedAt);
        });
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyEntityTypeColors(const QList<RemoteEntityTypeColorDTO>& rows)
{
    const auto rules = ApplyRules<LocalEntityTypeColor, RemoteEntityTypeColorDTO>::byEditTime(
        &RemoteEntityTypeColorDTO::updatedAt,
        [](const RemoteEntityTypeColorDTO& row) {
            auto color = std::make_unique<LocalEntityTypeColor>(row.entityType, row.colorHex);
            color->setLocalId(row.id);
            color->setUpdatedAt(row.updatedAt);
            return color;
        },
        [](LocalEntityTypeColor& local, const RemoteEntityTypeColorDTO& row, bool created) {
            if (created)
                return;
            local.setEntityType(row.entityType);
            local.setColorHex(row.colorHex);
            local.setUpdatedAt(row.updatedAt);
            local.setPending(false);
            local.setLastSyncedAt(Clock::now());
        });
    rules.applyTo(m_context.modelContext, rows);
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
    ModelContext& store = m_context.modelContext;
    for (const RemoteGoalDTO& row : rows) {
        LocalGoal* goal = m_goals.value(row.id);
        const bool created = goal == nullptr;
        if (created) {
            goal = store.insert(std::make_unique<LocalGoal>(row.id, row.title, row.description));
            m_goals.insert(row.id, goal);
        }
        // A deletion is the row's latest edit, weighed like any other: a
        // local change made after it and not sent yet stays, and brings the
        // goal back.
        if (!created && !laterEditWins(m_unsent, *goal, row.updatedAt))
            continue;
        if (row.deletedAt) {
            markDeleted(*goal, row);
            store.discardRecordedChange(goal);
            continue;
        }
        const bool unsent = !created && m_unsent.contains(*goal);
        if (unsent)
            Log::line(u"[Sync]", Log::Marker::Warning,
                QStringLiteral("Goal %1: a later change on the server (changed %2) replaces unsent local "
                               "changes (changed %3)")
                    .arg(RecordCoding::uuidText(row.id), RecordCoding::dateText(row.updatedAt),
                        RecordCoding::dateText(goal->updatedAt())));
        applyGoalColumns(*goal, row);
        // A live row brings back a goal deleted here before the change it carries.
        goal->setDeletedAt(std::nullopt);
        goal->setUpdatedAt(row.updatedAt);
        goal->setPending(false);
        store.discardRecordedChange(goal);
    }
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
    auto rules = ApplyRules<LocalStep, RemoteStepDTO>::byEditTime(
        &RemoteStepDTO::updatedAt,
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
    rules.deletedAt = [](const RemoteStepDTO& row) { return row.deletedAt; };
    rules.kept = [](const LocalStep& local, const RemoteStepDTO&) {
        Log::line(u"[SyncService]", Log::Marker::Warning,
            QStringLiteral("Skipping server update for step '%1' - has local pending changes")
                .arg(local.title()));
    };
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyGoalTags(const QList<RemoteGoalTagDTO>& rows)
{
    addMissingLinks<LocalGoalTag>(
        m_context.modelContext, rows, &RemoteGoalTagDTO::goalId, &RemoteGoalTagDTO::tagId);
}

void GoalApply::applyGoalCategories(const QList<RemoteGoalCategoryDTO>& rows)
{
    addMissingLinks<LocalGoalCategory>(
        m_context.modelContext, rows, &RemoteGoalCategoryDTO::goalId, &RemoteGoalCategoryDTO::categoryId);
}

// After the live rows: the server never logs a key it holds a live row of.
void GoalApply::removeLoggedDeletions(const QList<LoggedDeletionDTO>& log)
{
    ModelContext& store = m_context.modelContext;
    const auto byId = [](const QString& key) {
        const QUuid id = QUuid::fromString(key);
        return id.isNull() ? QVariant() : QVariant::fromValue(id);
    };
    const auto byLink = [](const QString& key) {
        const QList<QUuid> ids = LinkKey::parse(key);
        return ids.size() == 2 ? QVariant(LinkKey::compose({ ids[0], ids[1] })) : QVariant();
    };
    const auto byText = [](const QString& key) { return QVariant(key); };
    removeLoggedRows<LocalGoalTag>(store, log, u"goal_tags", QStringLiteral("compoundId"), byLink);
    removeLoggedRows<LocalGoalCategory>(store, log, u"goal_categories", QStringLiteral("compoundId"), byLink);
    removeLoggedRows<LocalCategory>(store, log, u"categories", QStringLiteral("localId"), byId);
    removeLoggedRows<LocalTag>(store, log, u"tags", QStringLiteral("localId"), byId);
    removeLoggedRows<LocalEntityTypeColor>(
        store, log, u"entity_type_colors", QStringLiteral("entityType"), byText);
    releaseLinksToNothing<LocalGoalCategory, LocalCategory>(log, u"categories");
    releaseLinksToNothing<LocalGoalTag, LocalTag>(log, u"tags");
}

// A category or tag deleted on another device while a goal here was linked
// to it: the deletion is its row's last change, the link gives way. Left
// standing it would name nothing, and the server refuses such a link at
// every sync. A link made here and not sent yet to a category or tag this
// store no longer holds gives way too, whenever that left.
template <typename Link, typename Target>
void GoalApply::releaseLinksToNothing(const QList<LoggedDeletionDTO>& log, QStringView table)
{
    ModelContext& store = m_context.modelContext;
    QSet<QUuid> removed;
    for (const LoggedDeletionDTO& line : log) {
        if (line.tableName == table)
            removed.insert(QUuid::fromString(line.rowKey));
    }
    QSet<QUuid> held;
    for (const Target* target : fetchAll<Target>(store))
        held.insert(target->localId());
    for (Link* link : fetchAll<Link>(store)) {
        if (held.contains(link->targetId()))
            continue;
        if (!removed.contains(link->targetId()) && !m_unsent.contains(*link))
            continue;
        Log::line(u"[Sync]", Log::Marker::Deletion,
            QStringLiteral("Link of goal %1 to %2 %3 removed with it")
                .arg(uuidText(link->goalId()), table, uuidText(link->targetId())));
        store.discardRecordedChange(link);
        store.remove(link);
    }
}

void GoalApply::applyNotes(const QList<RemoteNoteDTO>& rows)
{
    m_localNotes = fetchAll<LocalNote>(m_context.modelContext);
    m_notes = indexById(m_localNotes);
    const auto knownGoal = [this](const PulledNote& row) -> LocalGoal* {
        LocalGoal* goal = m_goals.value(row.itemId);
        return goal && !goal->isDeleted() ? goal : nullptr;
    };
    auto rules = itemNoteRules<LocalNote>(
        m_context.userId,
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
    auto rules = ApplyRules<LocalTimerSession, RemoteTimerSessionDTO>::byEditTime(
        &RemoteTimerSessionDTO::updatedAt,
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
    rules.deletedAt = [](const RemoteTimerSessionDTO& row) { return row.deletedAt; };
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyNotifications(const QList<RemoteNotificationDTO>& rows)
{
    auto rules = notificationSettingRules<LocalGoalNotification, RemoteNotificationDTO>(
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
    auto rules = ApplyRules<LocalParticipantProgress, RemoteParticipantProgressDTO>::byEditTime(
        &RemoteParticipantProgressDTO::updatedAt,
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
    rules.deletedAt = [](const RemoteParticipantProgressDTO& row) { return row.deletedAt; };
    rules.applyTo(m_context.modelContext, rows);
}

void GoalApply::applyParticipantSettings(const QList<RemoteParticipantSettingsDTO>& rows)
{
    auto rules = ApplyRules<LocalParticipantSettings, RemoteParticipantSettingsDTO>::byEditTime(
        &RemoteParticipantSettingsDTO::updatedAt,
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
    rules.deletedAt = [](const RemoteParticipantSettingsDTO& row) { return row.deletedAt; };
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
