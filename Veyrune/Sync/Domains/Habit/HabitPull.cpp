#include "HabitPull.h"

#include "AppReferenceSync.h"
#include "HabitTables.h"
#include "Veyrune/Sync/Domains/NoteAuthorNames.h"
#include "Veyrune/Sync/Domains/NoteReadStatus.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/ItemNoteRules.h"
#include "Veyrune/Sync/Engine/NoLongerShared.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Models/HabitStreak.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QSet>
#include <QTimer>

using RecordFields::writeColumns;

namespace {

const RecordFields::Renames& habitRenames()
{
    static const RecordFields::Renames renames { { "description", "desc" }, { "habit_type", "habitTypeRaw" },
        { "status", "statusRaw" } };
    return renames;
}

// The habit columns a pulled row copies as they are; the others are read
// below. Whether a habit is shared with this user, in which role and by whom
// is this device's view, set by the pull that brought it, never the row's.
const RecordFields::ColumnNames& copiedHabitColumns()
{
    static const RecordFields::ColumnNames set
        = RecordFields::allColumnsBut<RemoteHabitDTO>({ "id", "user_id", "block_times", "duration_value",
            "duration_unit", "shortcut_enabled", "last_increment_date", "deleted_at", "is_shared",
            "partner_role", "habit_owner_id", "habit_owner_name" });
    return set;
}

void applyHabitColumns(LocalHabit& habit, const RemoteHabitDTO& row)
{
    writeColumns(row, habit, copiedHabitColumns(), habitRenames());
    habit.setBlockTimes(ColumnCodec::blockTimesFromJSON(row.blockTimes));
    habit.setDurationValue(row.durationValue.value_or(15));
    habit.setDurationUnit(row.durationUnit.value_or(QStringLiteral("minutes")));
    habit.setShortcutEnabled(row.shortcutEnabled.value_or(false));
    habit.setPending(false);
}

std::unique_ptr<LocalHabit> newHabit(const RemoteHabitDTO& row)
{
    return std::make_unique<LocalHabit>(row.id, row.title, row.description,
        row.habitType == QLatin1String("negative") ? HabitType::negative : HabitType::positive);
}

// A log's natural key: one entry per habit, user and calendar day, whichever
// zone each was logged in.
QString dayKey(const QUuid& habitId, const QUuid& userId, const QDateTime& logDate)
{
    return QStringLiteral("%1|%2|%3")
        .arg(habitId.toString(), userId.toString())
        .arg(LocalHabitLog::dayOf(logDate).toJulianDay());
}

} // namespace

HabitPull::HabitPull(SyncContext& context, std::shared_ptr<SyncNotices> notices)
    : m_context(context)
    , m_notices(std::move(notices))
    , m_saves(context.modelContext, QStringLiteral("The pulled habits"))
{ }

QCoro::Task<Result<void>> HabitPull::run()
{
    // Habits before what names them, so a new link finds its habit here.
    using Stage = QCoro::Task<void> (HabitPull::*)();
    const Stage stages[] { &HabitPull::pullHabits, &HabitPull::pullSharedHabits, &HabitPull::pullLogs,
        &HabitPull::pullParticipantSettings, &HabitPull::pullApps, &HabitPull::pullNotes };
    for (const Stage stage : stages) {
        co_await (this->*stage)();
        // The store is back at its last save: what names the rows it took
        // back waits for the next pull with them.
        if (!m_saves.ok())
            break;
    }
    // Ticks from other devices and changed targets arrive as rows: the
    // counters are counted here from every log this store now holds.
    if (m_saves.ok() && HabitStreak::keepAll(m_context.modelContext, Clock::now()))
        save();
    co_return m_saves.result();
}

void HabitPull::save()
{
    m_saves.save();
}

QCoro::Task<void> HabitPull::pullHabits()
{
    if (!SyncQueries::mayHaveChanged(m_context, QLatin1StringView("habits")))
        co_return;
    const BackendResult<QList<RemoteHabitDTO>> rows
        = co_await SyncQueries::readOwnWhole<RemoteHabitDTO>(m_context, QStringLiteral("habits"));
    if (!rows)
        co_return;
    applyHabits(*rows);
    save();
}

void HabitPull::applyHabits(const QList<RemoteHabitDTO>& rows)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    // A deletion is the row's latest edit, weighed like any other: a local
    // change made after it and not sent yet stays, and brings the habit back.
    const auto rules = ApplyRules<LocalHabit, RemoteHabitDTO>::of(
        HabitTables::habits(), &newHabit, [this](LocalHabit& habit, const RemoteHabitDTO& row, bool created) {
            const QString createdType = habit.habitTypeRaw();
            applyHabitColumns(habit, row);
            // A new habit takes a type it knows; an existing one the text as it is.
            if (created) {
                habit.setHabitTypeRaw(createdType);
                m_arrived.insert(row.id);
            }
        });
    rules.applyTo(store, rows);
}

QCoro::Task<void> HabitPull::pullSharedHabits()
{
    SyncContext& context = m_context;
    QVariantList live;
    live << QStringLiteral("active") << QStringLiteral("accepted");
    QueryBuilder linksQuery = context.client.from(QStringLiteral("v_habit_partners_detailed"));
    linksQuery.select(QStringLiteral("habit_id,role"))
        .eq(QStringLiteral("user_id"), context.userId)
        .in(QStringLiteral("status"), live)
        .cancelledBy(context.cancel);
    // Without a live link the list is empty, which the question says unread.
    BackendResult<QList<PartnerHabitRoleRow>> links = QList<PartnerHabitRoleRow> {};
    if (SyncQueries::mayHaveChanged(context, QLatin1StringView("habit_partners")))
        links = co_await linksQuery.decodeRows<PartnerHabitRoleRow>();
    // Without the list of links nothing is known of what is still shared.
    if (!links)
        co_return;
    QHash<QUuid, std::optional<QString>> roles;
    QList<QUuid> ids;
    for (const PartnerHabitRoleRow& link : *links) {
        if (!roles.contains(link.itemId))
            ids.append(link.itemId);
        roles.insert(link.itemId, link.role);
    }
    const std::function<QueryBuilder()> liveHabits = SyncQueries::liveRows(context, QStringLiteral("habits"));
    const BackendResult<QList<RemoteHabitDTO>> habits = co_await SyncQueries::readChunked<RemoteHabitDTO>(
        liveHabits, QStringLiteral("id"), ids, SyncQueries::IdChunkSize);
    // A list that could not be read whole says nothing about what is no longer
    // shared: the local shared habits stay as they are.
    if (!habits)
        co_return;
    applySharedHabits(*habits, roles);
    save();
}

void HabitPull::applySharedHabits(
    const QList<RemoteHabitDTO>& rows, const QHash<QUuid, std::optional<QString>>& roles)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    QSet<QUuid> listed;
    for (const RemoteHabitDTO& row : rows)
        listed.insert(row.id);
    // The logs and the user's own settings name their habit by id alone:
    // they leave with it.
    const QUuid user = m_context.userId;
    NoLongerShared<LocalHabit>(m_context).removeUnlisted(listed, [&store, user](LocalHabit& habit) {
        const Predicate ofHabit = Predicate::equal(QStringLiteral("habitId"), habit.localId());
        QList<PersistentModel*> leaving;
        for (LocalHabitLog* log : StoreRows::where<LocalHabitLog>(store, ofHabit))
            leaving.append(log);
        for (LocalParticipantHabitSettings* settings :
            StoreRows::where<LocalParticipantHabitSettings>(store, ofHabit)) {
            if (settings->userId() == user)
                leaving.append(settings);
        }
        return leaving;
    });
    const auto rules = ApplyRules<LocalHabit, RemoteHabitDTO>::of(HabitTables::habits(), &newHabit,
        [this, &roles](LocalHabit& habit, const RemoteHabitDTO& row, bool created) {
            const QString createdType = habit.habitTypeRaw();
            habit.setIsShared(true);
            habit.setPartnerRole(roles.value(row.id));
            habit.setHabitOwnerId(row.userId);
            applyHabitColumns(habit, row);
            if (created) {
                habit.setHabitTypeRaw(createdType);
                m_arrived.insert(row.id);
            }
        });
    rules.applyTo(store, rows);
}

QCoro::Task<void> HabitPull::pullLogs()
{
    SyncContext& context = m_context;
    // Every live log of the user, each pull: a long habit history is the
    // largest read of a first sync, so it goes in parts.
    const std::function<QueryBuilder()> liveLogs = [&context] {
        QueryBuilder query = context.client.from(QStringLiteral("habit_logs"));
        query.select(QStringLiteral("*"))
            .eq(QStringLiteral("user_id"), context.userId)
            .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null)
            .cancelledBy(context.cancel);
        return query;
    };
    // The live logs of the others on the habits the user owns or shares (the
    // server shows no others): the rows and the summary count every participant.
    QueryBuilder othersLogs = context.client.from(QStringLiteral("habit_logs"));
    othersLogs.select(QStringLiteral("*"))
        .neq(QStringLiteral("user_id"), context.userId)
        .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null)
        .cancelledBy(context.cancel);
    // The question asks after the user's own logs only: the others' are read
    // each pull that holds a habit (this pull's new ones included), as only a
    // habit's partners log on it.
    const Result<int> habits = m_context.modelContext.fetchCount<LocalHabit>();
    auto othersRead = SyncQueries::readIf<RemoteHabitLogDTO>(!habits || *habits > 0, std::move(othersLogs));
    auto deletionsRead = SyncQueries::readDeletionsOf<LocalHabitLog>(m_context, QStringLiteral("habit_logs"));
    BackendResult<QList<RemoteHabitLogDTO>> logs = QList<RemoteHabitLogDTO> {};
    if (SyncQueries::mayHaveChanged(m_context, QLatin1StringView("habit_logs")))
        logs = SyncQueries::bounded(
            m_context, co_await SyncQueries::readInIdRanges<RemoteHabitLogDTO>(liveLogs));
    const BackendResult<QList<RemoteHabitLogDTO>> others = co_await std::move(othersRead);
    const BackendResult<QList<DeletedRowDTO>> deletions = co_await std::move(deletionsRead);
    if (!logs)
        co_return;
    // Without the others' logs the user's own still land.
    if (others)
        logs->append(*others);
    applyLogs(*logs, deletions ? *deletions : QList<DeletedRowDTO> {});
    save();
}

void HabitPull::applyLogs(const QList<RemoteHabitLogDTO>& rows, const QList<DeletedRowDTO>& deletions)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    UnsentChanges unsent(store);
    QHash<QUuid, LocalHabitLog*> index = StoreRows::byIds<LocalHabitLog>(store, StoreRows::idsOf(rows));

    // A row new here may be the day another device logged under another id
    // (the server keeps one row per habit, user and day): the local log of
    // that day gives way to it, unless it holds a later change not sent yet,
    // which goes up and takes the server's row over: under the server's log
    // date, the conflict key of its upload, when it was logged in another zone.
    QSet<QUuid> habitsOfNewRows;
    for (const RemoteHabitLogDTO& row : rows) {
        if (!index.contains(row.id))
            habitsOfNewRows.insert(row.habitId);
    }
    QHash<QString, LocalHabitLog*> byDay;
    if (!habitsOfNewRows.isEmpty()) {
        QVariantList habitIds;
        for (const QUuid& id : std::as_const(habitsOfNewRows))
            habitIds.append(QVariant::fromValue(id));
        FetchDescriptor<LocalHabitLog> sameHabits;
        sameHabits.predicate = Predicate::in(QStringLiteral("habitId"), habitIds);
        const Result<QList<LocalHabitLog*>> found = store.fetch(sameHabits);
        for (LocalHabitLog* log : found ? *found : QList<LocalHabitLog*> {})
            byDay.insert(dayKey(log->habitId(), log->userId(), log->logDate()), log);
    }
    QList<RemoteHabitLogDTO> applied;
    applied.reserve(rows.size());
    for (const RemoteHabitLogDTO& row : rows) {
        // The day is the row's identity, which no screen edits: a log a former
        // pull re-dated to this device's zone takes the server's again, or its
        // unsent change would go up under another row's key and be refused.
        if (LocalHabitLog* known = index.value(row.id); known && known->logDate() != row.logDate)
            known->setLogDate(row.logDate);
        if (!index.contains(row.id) && !byDay.isEmpty()) {
            LocalHabitLog* sameDay = byDay.take(dayKey(row.habitId, row.userId, row.logDate));
            if (sameDay && sameDay->localId() != row.id) {
                if (!laterEditWins(unsent, *sameDay, row.updatedAt)) {
                    sameDay->setLogDate(row.logDate);
                    continue;
                }
                store.remove(sameDay);
            }
        }
        applied.append(row);
    }

    // A new log holds the server's log date as it is: re-dated to this
    // device's start of day it would name the day before west of where it was
    // logged, and its upload would meet another row of the server's.
    const auto rules = ApplyRules<LocalHabitLog, RemoteHabitLogDTO>::of(
        HabitTables::logs(),
        [](const RemoteHabitLogDTO& row) {
            auto log = std::make_unique<LocalHabitLog>(
                row.id, row.habitId, row.userId, LocalHabitLog::DayStart { row.logDate });
            log->setCreatedAt(row.createdAt);
            return log;
        },
        [](LocalHabitLog& log, const RemoteHabitLogDTO& row, bool) {
            log.setHabitId(row.habitId);
            log.setUserId(row.userId);
            log.setLogDate(row.logDate);
            log.setCompleted(row.completed);
            log.setCompletedAt(row.completedAt);
            log.setSlipped(row.slipped);
            log.setValue(row.value);
            log.setMoodRating(row.moodRating);
            log.setNotes(row.notes);
            log.setUpdatedAt(row.updatedAt);
            log.setPending(false);
        });
    rules.applyTo(store, index, applied);

    applyRemovals<LocalHabitLog>(store, HabitTables::logs(), deletions);
}

QCoro::Task<void> HabitPull::pullParticipantSettings()
{
    // One row per habit shared with the user: read whole when any changed.
    if (!SyncQueries::mayHaveChanged(m_context, QLatin1StringView("participant_habit_settings")))
        co_return;
    QueryBuilder query
        = SyncQueries::read(m_context, QStringLiteral("participant_habit_settings"), QStringLiteral("*"));
    query.eq(QStringLiteral("user_id"), m_context.userId);
    const BackendResult<QList<ParticipantHabitSettingsRow>> rows
        = SyncQueries::bounded(m_context, co_await query.decodeRows<ParticipantHabitSettingsRow>());
    if (!rows)
        co_return;
    applyParticipantSettings(*rows);
    save();
}

void HabitPull::applyParticipantSettings(const QList<ParticipantHabitSettingsRow>& rows)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    QHash<QUuid, LocalParticipantHabitSettings*> index
        = StoreRows::byIds<LocalParticipantHabitSettings>(store, StoreRows::idsOf(rows));
    // A device that opened the habit before its first pull made a row of its own.
    adoptServerIds<LocalParticipantHabitSettings, ParticipantHabitSettingsRow>(
        store, index, rows,
        [](const LocalParticipantHabitSettings& own) {
            return own.habitId().toString() + own.userId().toString();
        },
        [](const ParticipantHabitSettingsRow& row) {
            return row.habitId.toString() + row.userId.toString();
        });
    static const RecordFields::ColumnNames copied
        = RecordFields::allColumnsBut<ParticipantHabitSettingsRow>({ "id", "deleted_at" });
    auto rules = ApplyRules<LocalParticipantHabitSettings, ParticipantHabitSettingsRow>::of(
        HabitTables::participantSettings(),
        [](const ParticipantHabitSettingsRow& row) {
            auto settings = std::make_unique<LocalParticipantHabitSettings>(row.habitId, row.userId);
            settings->setLocalId(row.id);
            return settings;
        },
        [](LocalParticipantHabitSettings& settings, const ParticipantHabitSettingsRow& row, bool) {
            writeColumns(row, settings, copied);
            settings.setPending(false);
        });
    rules.applyTo(store, index, rows);
}

QCoro::Task<void> HabitPull::pullApps()
{
    // Links nobody changed since the watermark are not read again; a habit
    // new here (shared later) brings its links whatever the question says.
    auto goalRead = AppReferenceSync::readLinks<LocalGoalAppRef>(
        m_context, SyncQueries::mayHaveChanged(m_context, QLatin1StringView("goal_apps")));
    auto habitRead = AppReferenceSync::readLinks<LocalHabitApp>(m_context,
        !m_arrived.isEmpty() || SyncQueries::mayHaveChanged(m_context, QLatin1StringView("habit_apps")));
    const AppReferenceSync::PulledLinks<LocalGoalAppRef> goalLinks = co_await std::move(goalRead);
    const AppReferenceSync::PulledLinks<LocalHabitApp> habitLinks = co_await std::move(habitRead);
    const BackendResult<QList<GoalAppRefDTO>>& goalApps = goalLinks.live;
    const BackendResult<QList<HabitAppDTO>>& habitApps = habitLinks.live;
    const BackendResult<QList<DeletedRowDTO>>& goalDeletions = goalLinks.deleted;
    const BackendResult<QList<DeletedRowDTO>>& habitDeletions = habitLinks.deleted;
    if (goalApps)
        AppReferenceSync::apply<LocalGoalAppRef>(
            m_context, *goalApps, goalDeletions ? *goalDeletions : QList<DeletedRowDTO> {});
    else if (!goalApps.error().isCancelled())
        Log::write(QStringLiteral("pullGoalApps error: ") + goalApps.error().description());
    if (habitApps)
        AppReferenceSync::apply<LocalHabitApp>(
            m_context, *habitApps, habitDeletions ? *habitDeletions : QList<DeletedRowDTO> {});
    if (!m_saves.save() && goalApps)
        Log::write(QStringLiteral("pullGoalApps: Save failed: ") + m_saves.result().error().message);
}

QCoro::Task<void> HabitPull::pullNotes()
{
    // Notes are read by change for the habits held before this pull; a habit
    // new here (made on another device, or shared later) brings every note it has.
    QList<QUuid> held;
    QList<QUuid> arrived;
    for (const LocalHabit* habit : StoreRows::fetchAll<LocalHabit>(m_context.modelContext))
        (m_arrived.contains(habit->localId()) ? arrived : held).append(habit->localId());
    if (m_context.since && !m_context.changes.mayHaveRows(QLatin1StringView("habit_notes")))
        held.clear();
    if (!held.isEmpty() || !arrived.isEmpty())
        co_await pullChangedNotes(held, arrived);
    // Read marks change on their own, so they are read even when no note did.
    const QHash<QUuid, LocalHabitNote*> notesById
        = StoreRows::indexById(StoreRows::fetchAll<LocalHabitNote>(m_context.modelContext));
    (void)co_await NoteReadStatus::apply(m_context, NoteReadStatus::habit.table, notesById);
    save();
}

QCoro::Task<void> HabitPull::pullChangedNotes(const QList<QUuid>& held, const QList<QUuid>& arrived)
{
    SyncContext& context = m_context;
    // Deleted rows come too: a note deleted on another device leaves here.
    const std::function<QueryBuilder()> changedNotes = [&context] {
        return SyncQueries::readChanged(context, QStringLiteral("habit_notes"), QStringLiteral("*"));
    };
    const std::function<QueryBuilder()> everyNote = [&context] {
        return SyncQueries::readChangedSince(
            context, QStringLiteral("habit_notes"), QStringLiteral("*"), std::nullopt);
    };
    std::vector<QCoro::Task<BackendResult<QList<RemoteHabitNoteDTO>>>> parts;
    parts.push_back(SyncQueries::readChunked<RemoteHabitNoteDTO>(
        changedNotes, QStringLiteral("habit_id"), held, SyncQueries::IdChunkSize));
    parts.push_back(SyncQueries::readChunked<RemoteHabitNoteDTO>(
        everyNote, QStringLiteral("habit_id"), arrived, SyncQueries::IdChunkSize));
    const BackendResult<QList<RemoteHabitNoteDTO>> rows
        = SyncQueries::bounded(context, co_await SyncQueries::allParts<RemoteHabitNoteDTO>(std::move(parts)));
    if (!rows)
        co_return;
    QSet<QUuid> authors;
    for (const RemoteHabitNoteDTO& row : *rows)
        authors.insert(row.userId);
    const QList<QUuid> authorIds(authors.begin(), authors.end());
    const BackendResult<QHash<QUuid, QString>> pictures
        = co_await SyncQueries::readProfilePictures(context, authorIds);
    QList<RemoteHabitNoteDTO> notes = *rows;
    // Without the pictures the rows' own still serve; the notes are not held back for them.
    if (pictures) {
        for (RemoteHabitNoteDTO& note : notes) {
            const auto picture = pictures->constFind(note.userId);
            note.authorProfilePictureUrl
                = picture == pictures->cend() ? std::nullopt : std::optional<QString>(*picture);
        }
    }
    applyNotes(notes, co_await NoteAuthorNames::read(context.client, unnamedAuthors(notes)));
}

QList<QUuid> HabitPull::unnamedAuthors(const QList<RemoteHabitNoteDTO>& rows) const
{
    if (!m_notices)
        return {};
    QList<QUuid> ids;
    for (const RemoteHabitNoteDTO& row : rows)
        ids.append(row.id);
    // Only a note new here is announced.
    const QHash<QUuid, LocalHabitNote*> held = StoreRows::byIds<LocalHabitNote>(m_context.modelContext, ids);
    QList<QUuid> authors;
    for (const RemoteHabitNoteDTO& row : rows) {
        if (row.userId != m_context.userId && !row.deletedAt && !NoteAuthorNames::isNamed(row.authorName)
            && !held.contains(row.id) && !authors.contains(row.userId))
            authors.append(row.userId);
    }
    return authors;
}

void HabitPull::applyNotes(const QList<RemoteHabitNoteDTO>& rows, const QHash<QUuid, QString>& authorNames)
{
    ModelContext& store = m_context.modelContext;
    UnrecordedChanges unrecorded(store);
    QList<QUuid> habitIds;
    for (const RemoteHabitNoteDTO& row : rows)
        habitIds.append(row.itemId);
    const QHash<QUuid, LocalHabit*> habits = StoreRows::byIds<LocalHabit>(store, habitIds);
    const std::shared_ptr<SyncNotices> notices = m_notices;
    auto rules = itemNoteRules<LocalHabitNote>(
        HabitTables::notes(), m_context.userId,
        // The notes of an archived habit are hidden here, never deleted on
        // the server: this device only holds the deletion.
        [&habits](const PulledNote& row) {
            const LocalHabit* habit = habits.value(row.itemId);
            return habit && habit->archivedAt();
        },
        [&habits, &authorNames, notices](LocalHabitNote& note, const PulledNote& row) {
            const LocalHabit* habit = habits.value(row.itemId);
            if (!notices || !habit || habit->deletedAt())
                return;
            QTimer::singleShot(0,
                [notices, noteId = note.localId(),
                    author = NoteAuthorNames::shown(note.authorName(), *note.authorUserId(), authorNames),
                    title = habit->title(), habitId = habit->localId()] {
                    notices->notifyNoteAdded(noteId, author, title, { ItemKind::habit, habitId });
                });
        });
    rules.applyTo(store, pulledNotes(rows));
}
