#include "GoalPull.h"

#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"

#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QHash>
#include <QSet>

#include <utility>

using ColumnCodec::dateDescription;
using StoreRows::idsOf;

namespace {

constexpr QStringView Tag = u"[SyncService]";

QList<QUuid> merged(QList<QUuid> ids, const QList<QUuid>& more)
{
    QSet<QUuid> seen(ids.begin(), ids.end());
    for (const QUuid& id : more) {
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

// Two step or note lists of one pull, one row per id; where both hold one,
// the first list's row stays.
template <typename Row>
QList<Row> unionById(QList<Row> rows, const QList<Row>& more)
{
    QSet<QUuid> seen;
    seen.reserve(rows.size());
    for (const Row& row : rows)
        seen.insert(row.id);
    for (const Row& row : more) {
        if (!seen.contains(row.id))
            rows.append(row);
    }
    return rows;
}

void reportDuplicateTitles(const QList<RemoteGoalDTO>& goals, GoalPull::Fetch fetch)
{
    QHash<QString, QList<const RemoteGoalDTO*>> byTitle;
    for (const RemoteGoalDTO& goal : goals)
        byTitle[goal.title].append(&goal);
    bool headerWritten = false;
    for (auto group = byTitle.cbegin(); group != byTitle.cend(); ++group) {
        if (group->size() < 2)
            continue;
        if (!headerWritten) {
            Log::line(Tag, Log::Marker::Warning,
                fetch == GoalPull::Fetch::Backfill
                    ? QStringLiteral("DUPLICATE GOALS DETECTED in backfill data:")
                    : QStringLiteral("DUPLICATE GOALS DETECTED in fetched data:"));
            headerWritten = true;
        }
        Log::debug(
            Tag, {}, QStringLiteral("   Title: '%1' has %2 versions:").arg(group.key()).arg(group->size()));
        for (const RemoteGoalDTO* goal : *group)
            Log::debug(Tag, {},
                QStringLiteral("      - ID: %1%2, updated: %3")
                    .arg(uuidText(goal->id), goal->deletedAt ? QStringLiteral(" [DELETED]") : QString(),
                        dateDescription(goal->updatedAt)));
    }
}

template <typename Row>
QList<Row> ofGoals(QList<Row> rows, const QSet<QUuid>& goalIds)
{
    rows.removeIf([&goalIds](const Row& row) { return !goalIds.contains(row.goalId); });
    return rows;
}

// The first failure among the required reads, in the order they are listed.
template <typename... Results>
std::optional<BackendError> firstFailure(const Results&... results)
{
    std::optional<BackendError> failure;
    auto check = [&failure](const auto& result) {
        if (!failure && !result)
            failure = result.error();
    };
    (check(results), ...);
    return failure;
}

// The notes that stay: a deleted note's files leave with it.
QList<QUuid> liveNoteIds(const QList<RemoteNoteDTO>& notes)
{
    QList<QUuid> ids;
    for (const RemoteNoteDTO& note : notes) {
        if (!note.deletedAt)
            ids.append(note.id);
    }
    return ids;
}

// Asked on every quiet pull: one row answers it, where a count walks the table.
template <typename Model>
bool storeHolds(ModelContext& store)
{
    FetchDescriptor<Model> descriptor;
    descriptor.fetchLimit = 1;
    const Result<QList<Model*>> first = store.fetch(descriptor);
    return !first || !first->isEmpty();
}

// The rows of a read, or none without asking when the read is known to be
// empty. The read is made only when it goes out: a quiet pull sends none, and
// making every one anyway was a tenth of its client work.
template <typename T, typename MakeQuery>
QCoro::Task<BackendResult<QList<T>>> rowsIf(bool wanted, MakeQuery makeQuery)
{
    if (!wanted)
        co_return QList<T> {};
    const QueryBuilder query = makeQuery();
    co_return co_await query.decodeRows<T>();
}

// The user's own changed rows of a table: the ones the question carried, or
// else the read of them.
template <typename T, typename MakeQuery>
QCoro::Task<BackendResult<QList<T>>> ownRowsIf(
    bool wanted, std::optional<QJsonArray> carried, MakeQuery makeQuery)
{
    if (carried)
        co_return RecordCoding::decodeList<T>(*carried, u"sync_changes");
    co_return co_await rowsIf<T>(wanted, std::move(makeQuery));
}

QCoro::Task<BackendResult<QList<DeletedRowDTO>>> deletionsIf(bool wanted, SyncContext& context, QString table)
{
    if (!wanted)
        co_return QList<DeletedRowDTO> {};
    co_return co_await SyncQueries::readDeletions(context, table);
}

QCoro::Task<BackendResult<QList<LoggedDeletionDTO>>> loggedDeletionsIf(bool wanted, SyncContext& context)
{
    if (!wanted)
        co_return QList<LoggedDeletionDTO> {};
    static const QStringList tables { QStringLiteral("categories"), QStringLiteral("tags"),
        QStringLiteral("entity_type_colors"), QStringLiteral("goal_tags"),
        QStringLiteral("goal_categories") };
    co_return co_await SyncQueries::readLoggedDeletions(context, tables, context.since);
}

} // namespace

GoalPull::GoalPull(SyncContext& context)
    : m_context(context)
{ }

QCoro::Task<BackendResult<GoalDomainPull>> GoalPull::run()
{
    BackendResult<GoalDomainPull> pulled = co_await fetchDomain(Fetch::Changes);
    if (!pulled || !needsBackfill(*pulled))
        co_return std::move(pulled);
    // An incremental pull that finds nothing for a store without goals
    // refetches the whole goal domain once, so a store that lost its rows
    // gets them back. (A store that holds goals is not refetched on every
    // quiet pull, nor one without goals after the first time.)
    m_context.mayBackfill = false;
    Log::line(Tag, Log::Marker::Repair,
        QStringLiteral("Nothing changed since the watermark: refetching the goal domain"));
    const std::optional<qint64> bound = std::exchange(m_context.since, std::nullopt);
    BackendResult<GoalDomainPull> whole = co_await fetchDomain(Fetch::Backfill);
    m_context.since = bound;
    co_return std::move(whole);
}

bool GoalPull::needsBackfill(const GoalDomainPull& pulled) const
{
    return pulled.goals.isEmpty() && pulled.steps.isEmpty() && m_context.since && m_context.mayBackfill
        && !storeHolds<LocalGoal>(m_context.modelContext);
}

bool GoalPull::mayHaveRows(const char* table) const
{
    return SyncQueries::mayHaveChanged(m_context, QLatin1StringView(table));
}

QCoro::Task<BackendResult<GoalDomainPull>> GoalPull::fetchDomain(Fetch fetch)
{
    GoalDomainPull pulled;
    SyncContext& context = m_context;
    const QUuid user = context.userId;
    // Every column: a column left out would arrive empty and be written over
    // the local value by the apply.
    auto query = [&context](const char* table) {
        return SyncQueries::readChanged(context, QString::fromLatin1(table), QStringLiteral("*"));
    };
    auto own = [&query, user](const char* table) {
        QueryBuilder read = query(table);
        read.eq(QStringLiteral("user_id"), user);
        return read;
    };
    auto wanted = [this](const char* table) { return mayHaveRows(table); };
    auto carried = [&context](const char* table) {
        return context.changes.carriedRows(QLatin1StringView(table), context.since);
    };

    if (fetch == Fetch::Changes)
        Log::debug(Tag, Log::Marker::Pull, QStringLiteral("Fetching goals for user: %1").arg(uuidText(user)));
    // Only the reads the question found changes for go out; the client keeps
    // five requests in flight and queues the rest.
    auto goalsRead
        = ownRowsIf<RemoteGoalDTO>(wanted("goals"), carried("goals"), [&own] { return own("goals"); });
    auto changedStepsRead = fetchChangedSteps();
    auto categoriesRead = ownRowsIf<RemoteCategoryDTO>(
        wanted("categories"), carried("categories"), [&own] { return own("categories"); });
    auto tagsRead = ownRowsIf<RemoteTagDTO>(wanted("tags"), carried("tags"), [&own] { return own("tags"); });
    auto coloursRead = ownRowsIf<RemoteEntityTypeColorDTO>(wanted("entity_type_colors"),
        carried("entity_type_colors"), [&own] { return own("entity_type_colors"); });
    auto goalTagsRead
        = rowsIf<RemoteGoalTagDTO>(wanted("goal_tags"), [&query] { return query("goal_tags"); });
    auto goalCategoriesRead = rowsIf<RemoteGoalCategoryDTO>(
        wanted("goal_categories"), [&query] { return query("goal_categories"); });
    auto sessionsRead = ownRowsIf<RemoteTimerSessionDTO>(
        wanted("timer_sessions"), carried("timer_sessions"), [&own] { return own("timer_sessions"); });
    auto notificationsRead = ownRowsIf<RemoteNotificationDTO>(wanted("goal_notifications"),
        carried("goal_notifications"), [&own] { return own("goal_notifications"); });
    auto notesRead = fetchNotes();
    auto sharedRead = fetchSharedGoals(pulled);
    auto participantsRead = fetchParticipantRows(pulled);
    auto deletionsRead = fetchDeletions(pulled);

    BackendResult<QList<RemoteGoalDTO>> goals = co_await std::move(goalsRead);
    co_await std::move(sharedRead);
    if (goals)
        pulled.goals = std::move(goals).value();
    auto everyStepsRead = fetchSteps(goals ? goalsNeedingEverySteps(pulled) : QList<QUuid> {});
    // A goal new here (shared after the watermark passed its notes) brings
    // every note; a full pull's own read has them all.
    auto everyNotesRead = fetchEveryNote(goals && m_context.since ? goalsNewHere(pulled) : QList<QUuid> {});

    BackendResult<QList<RemoteStepDTO>> everySteps = co_await std::move(everyStepsRead);
    BackendResult<QList<RemoteStepDTO>> changedSteps = co_await std::move(changedStepsRead);
    BackendResult<QList<RemoteCategoryDTO>> categories = co_await std::move(categoriesRead);
    BackendResult<QList<RemoteTagDTO>> tags = co_await std::move(tagsRead);
    BackendResult<QList<RemoteEntityTypeColorDTO>> colours = co_await std::move(coloursRead);
    BackendResult<QList<RemoteGoalTagDTO>> goalTags = co_await std::move(goalTagsRead);
    BackendResult<QList<RemoteGoalCategoryDTO>> goalCategories = co_await std::move(goalCategoriesRead);
    BackendResult<QList<RemoteTimerSessionDTO>> sessions = co_await std::move(sessionsRead);
    BackendResult<QList<RemoteNotificationDTO>> notifications = co_await std::move(notificationsRead);
    BackendResult<QList<RemoteNoteDTO>> notes = co_await std::move(notesRead);
    BackendResult<QList<RemoteNoteDTO>> everyNote = co_await std::move(everyNotesRead);
    co_await std::move(participantsRead);
    co_await std::move(deletionsRead);

    if (const std::optional<BackendError> failure = firstFailure(goals, everySteps, changedSteps, categories,
            tags, colours, goalTags, goalCategories, sessions, notifications, notes, everyNote))
        co_return *failure;
    pulled.steps = unionById(std::move(everySteps).value(), *changedSteps);
    pulled.categories = std::move(categories).value();
    pulled.tags = std::move(tags).value();
    pulled.entityTypeColors = std::move(colours).value();
    pulled.goalTags = std::move(goalTags).value();
    pulled.goalCategories = std::move(goalCategories).value();
    pulled.timerSessions = std::move(sessions).value();
    pulled.notifications = std::move(notifications).value();
    pulled.notes = unionById(std::move(everyNote).value(), *notes);
    keepNotesOfKnownGoals(pulled);
    co_await fetchAttachments(pulled);
    co_await fetchLinkedCatalog(pulled);

    if (fetch == Fetch::Changes)
        Log::debug(
            Tag, Log::Marker::Done, QStringLiteral("Fetched %1 goals from server").arg(pulled.goals.size()));
    reportDuplicateTitles(pulled.goals, fetch);
    if (fetch == Fetch::Changes && Log::isDebugEnabled())
        logFetchedGoals(pulled.goals);
    co_return pulled;
}

// Goals new to this device bring every step, also steps older than the lower
// bound; the steps of goals stored here come with the changed steps. A full
// pull reads the steps of every goal the store knows as well.
QList<QUuid> GoalPull::goalsNeedingEverySteps(const GoalDomainPull& pulled) const
{
    if (!m_context.since) {
        QList<QUuid> local;
        for (const LocalGoal* goal : StoreRows::fetchAll<LocalGoal>(m_context.modelContext))
            local.append(goal->localId());
        return merged(local, merged(idsOf(pulled.goals), idsOf(pulled.sharedGoals)));
    }
    return goalsNewHere(pulled);
}

QList<QUuid> GoalPull::goalsNewHere(const GoalDomainPull& pulled) const
{
    const QList<QUuid> arrived = merged(idsOf(pulled.goals), idsOf(pulled.sharedGoals));
    const QHash<QUuid, LocalGoal*> stored = StoreRows::byIds<LocalGoal>(m_context.modelContext, arrived);
    QList<QUuid> newHere;
    for (const QUuid& id : arrived) {
        if (!stored.contains(id))
            newHere.append(id);
    }
    return newHere;
}

QCoro::Task<BackendResult<QList<RemoteStepDTO>>> GoalPull::fetchSteps(QList<QUuid> goalIds)
{
    // By goal id, in chunks: the backend answers those from its index, where
    // one read of every step would check row access step by step.
    SyncContext& context = m_context;
    co_return co_await SyncQueries::readChunked<RemoteStepDTO>(
        [&context] {
            QueryBuilder query = context.client.from(QStringLiteral("goal_steps"));
            query.select(QStringLiteral("*")).cancelledBy(context.cancel);
            query.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
            return query;
        },
        QStringLiteral("goal_id"), goalIds, SyncQueries::IdChunkSize);
}

QCoro::Task<BackendResult<QList<RemoteStepDTO>>> GoalPull::fetchChangedSteps()
{
    // Live steps changed since the lower bound, of every goal the user may
    // see; deleted ones come through the deletions. A full pull reads the
    // steps goal by goal instead.
    if (!m_context.since || !mayHaveRows("goal_steps"))
        co_return QList<RemoteStepDTO> {};
    QueryBuilder query
        = SyncQueries::readChanged(m_context, QStringLiteral("goal_steps"), QStringLiteral("*"));
    query.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
    co_return co_await query.decodeRows<RemoteStepDTO>();
}

QCoro::Task<BackendResult<QList<RemoteNoteDTO>>> GoalPull::fetchNotes()
{
    // One read of the notes changed since the bound: row security narrows it
    // to the goals the user may see, and the notes of known goals are kept
    // afterwards. Notes are few next to goals, whose ids would take a request per 150.
    // Deleted notes come too, so that they leave this device; a first read
    // into a store without notes has none to remove.
    if (!mayHaveRows("goal_notes"))
        co_return QList<RemoteNoteDTO> {};
    SyncContext& context = m_context;
    QueryBuilder read = SyncQueries::readChanged(context, QStringLiteral("goal_notes"), QStringLiteral("*"));
    if (!context.since && !storeHolds<LocalNote>(context.modelContext))
        read.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
    auto fetched = co_await read.decodeRows<RemoteNoteBasicDTO>();
    if (!fetched)
        co_return fetched.error();
    co_return co_await withAuthorPictures(std::move(fetched).value());
}

QCoro::Task<BackendResult<QList<RemoteNoteDTO>>> GoalPull::fetchEveryNote(QList<QUuid> goalIds)
{
    if (goalIds.isEmpty())
        co_return QList<RemoteNoteDTO> {};
    const std::function<QueryBuilder()> notes
        = SyncQueries::liveRows(m_context, QStringLiteral("goal_notes"));
    auto fetched = co_await SyncQueries::readChunked<RemoteNoteBasicDTO>(
        notes, QStringLiteral("goal_id"), std::move(goalIds), SyncQueries::IdChunkSize);
    if (!fetched)
        co_return fetched.error();
    co_return co_await withAuthorPictures(std::move(fetched).value());
}

QCoro::Task<BackendResult<QList<RemoteNoteDTO>>> GoalPull::withAuthorPictures(QList<RemoteNoteBasicDTO> basic)
{
    QSet<QUuid> authorSet;
    for (const RemoteNoteBasicDTO& note : basic)
        authorSet.insert(note.userId);
    auto pictures = co_await SyncQueries::readProfilePictures(
        m_context, QList<QUuid>(authorSet.begin(), authorSet.end()));
    if (!pictures)
        co_return pictures.error();
    QList<RemoteNoteDTO> notes;
    notes.reserve(basic.size());
    for (const RemoteNoteBasicDTO& note : basic) {
        const auto picture = pictures->constFind(note.userId);
        notes.append(RemoteNoteDTO::assemble(
            note, picture == pictures->cend() ? std::nullopt : std::optional<QString>(*picture)));
    }
    co_return notes;
}

// Notes of every known goal, not only of the goals that changed: a note
// added to an unchanged goal on another device must arrive as well.
void GoalPull::keepNotesOfKnownGoals(GoalDomainPull& pulled) const
{
    if (pulled.notes.isEmpty())
        return;
    QSet<QUuid> known;
    for (const QUuid& id : idsOf(pulled.goals))
        known.insert(id);
    for (const QUuid& id : idsOf(pulled.sharedGoals))
        known.insert(id);
    QList<QUuid> noteGoals;
    for (const RemoteNoteDTO& note : std::as_const(pulled.notes))
        noteGoals.append(note.goalId);
    for (const QUuid& id : StoreRows::byIds<LocalGoal>(m_context.modelContext, noteGoals).keys())
        known.insert(id);
    pulled.notes = ofGoals(std::move(pulled.notes), known);
}

QCoro::Task<void> GoalPull::fetchSharedGoals(GoalDomainPull& pulled)
{
    if (!mayHaveRows("goal_partners"))
        co_return;
    SyncContext& context = m_context;
    auto links = co_await context.client.from(QStringLiteral("v_goal_partners_detailed"))
                     .select(QStringLiteral("goal_id,role"))
                     .eq(QStringLiteral("user_id"), context.userId)
                     .eq(QStringLiteral("status"), QStringLiteral("active"))
                     .cancelledBy(context.cancel)
                     .decodeRows<PartnerRoleRow>();
    if (!links) {
        pulled.sharedGoalsFailed = true;
        pulled.partnerRolesFailed = true;
        co_return;
    }
    QList<QUuid> sharedIds;
    for (const PartnerRoleRow& link : *links) {
        pulled.partnerRoles.insert(link.itemId, link.role);
        if (!sharedIds.contains(link.itemId))
            sharedIds.append(link.itemId);
    }
    auto goals = co_await SyncQueries::readChunked<RemoteGoalDTO>(
        [&context] {
            QueryBuilder query = context.client.from(QStringLiteral("goals"));
            query.select(QStringLiteral("*")).cancelledBy(context.cancel);
            return query;
        },
        QStringLiteral("id"), sharedIds, SyncQueries::IdChunkSize);
    if (!goals) {
        pulled.sharedGoalsFailed = true;
        co_return;
    }
    // A deleted one brings nothing of its own: no steps, notes or new copy.
    for (RemoteGoalDTO& goal : *goals) {
        if (goal.deletedAt)
            pulled.sharedGoalsDeleted.insert(goal.id);
        else
            pulled.sharedGoals.append(std::move(goal));
    }
}

QCoro::Task<void> GoalPull::fetchAttachments(GoalDomainPull& pulled)
{
    SyncContext& context = m_context;
    auto attachments = co_await SyncQueries::readChunked<RemoteNoteAttachmentDTO>(
        [&context] {
            return SyncQueries::readChanged(context, QStringLiteral("note_attachments"), QStringLiteral("*"));
        },
        QStringLiteral("note_id"), liveNoteIds(pulled.notes), SyncQueries::IdChunkSize);
    if (attachments)
        pulled.attachments = std::move(attachments).value();
    else {
        pulled.attachmentsFailed = true;
        m_context.changedReadFailed = true;
    }
}

namespace {

// The targets of `links` that neither the store nor `arrived` holds.
template <typename Model, typename Link, typename Entry>
QList<QUuid> missingTargets(
    ModelContext& store, const QList<Link>& links, QUuid Link::*target, const QList<Entry>& arrived)
{
    QSet<QUuid> wanted;
    for (const Link& link : links)
        wanted.insert(link.*target);
    for (const Entry& entry : arrived)
        wanted.remove(entry.id);
    const QList<QUuid> candidates(wanted.begin(), wanted.end());
    for (const Model* known : StoreRows::byIds<Model>(store, candidates))
        wanted.remove(known->localId());
    return QList<QUuid>(wanted.begin(), wanted.end());
}

} // namespace

// The categories and tags that other people's links name (a partner's on the
// user's goal, the owner's on a shared one) come by id: the user's own read
// covers only the user's.
QCoro::Task<void> GoalPull::fetchLinkedCatalog(GoalDomainPull& pulled)
{
    SyncContext& context = m_context;
    const QList<QUuid> categoryIds = missingTargets<LocalCategory>(
        context.modelContext, pulled.goalCategories, &RemoteGoalCategoryDTO::categoryId, pulled.categories);
    const QList<QUuid> tagIds = missingTargets<LocalTag>(
        context.modelContext, pulled.goalTags, &RemoteGoalTagDTO::tagId, pulled.tags);
    const std::function<QueryBuilder()> categories
        = SyncQueries::liveRows(context, QStringLiteral("categories"));
    const std::function<QueryBuilder()> tags = SyncQueries::liveRows(context, QStringLiteral("tags"));
    auto categoriesRead = SyncQueries::readChunked<RemoteCategoryDTO>(
        categories, QStringLiteral("id"), categoryIds, SyncQueries::IdChunkSize);
    auto tagsRead = SyncQueries::readChunked<RemoteTagDTO>(
        tags, QStringLiteral("id"), tagIds, SyncQueries::IdChunkSize);
    // A failed read holds the watermark, so the links that named them come again.
    const auto linkedCategories = SyncQueries::bounded(context, co_await std::move(categoriesRead));
    const auto linkedTags = SyncQueries::bounded(context, co_await std::move(tagsRead));
    if (linkedCategories)
        pulled.categories.append(*linkedCategories);
    if (linkedTags)
        pulled.tags.append(*linkedTags);
}

QCoro::Task<void> GoalPull::fetchParticipantRows(GoalDomainPull& pulled)
{
    auto live = [this](const char* table) {
        QueryBuilder query
            = SyncQueries::readChanged(m_context, QString::fromLatin1(table), QStringLiteral("*"));
        query.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
        return query;
    };
    auto progressRead = rowsIf<RemoteParticipantProgressDTO>(
        mayHaveRows("participant_progress"), [&live] { return live("participant_progress"); });
    auto settingsRead = rowsIf<RemoteParticipantSettingsDTO>(
        mayHaveRows("participant_settings"), [&live] { return live("participant_settings"); });
    auto progress = SyncQueries::bounded(m_context, co_await std::move(progressRead));
    auto settings = SyncQueries::bounded(m_context, co_await std::move(settingsRead));
    if (progress)
        pulled.participantProgress = std::move(progress).value();
    else
        pulled.participantProgressFailed = true;
    if (settings)
        pulled.participantSettings = std::move(settings).value();
    else
        pulled.participantSettingsFailed = true;
}

QCoro::Task<void> GoalPull::fetchDeletions(GoalDomainPull& pulled)
{
    // A full pull into a store without rows of a kind has nothing to remove;
    // asking would read every deletion the server ever saw.
    ModelContext& store = m_context.modelContext;
    const bool incremental = m_context.since.has_value();
    auto wanted = [this](const char* table) { return mayHaveRows(table); };
    auto stepsRead = deletionsIf(wanted("goal_steps") && (incremental || storeHolds<LocalStep>(store)),
        m_context, QStringLiteral("goal_steps"));
    auto progressRead = deletionsIf(
        wanted("participant_progress") && (incremental || storeHolds<LocalParticipantProgress>(store)),
        m_context, QStringLiteral("participant_progress"));
    auto settingsRead = deletionsIf(
        wanted("participant_settings") && (incremental || storeHolds<LocalParticipantSettings>(store)),
        m_context, QStringLiteral("participant_settings"));
    const bool holdsLogged = storeHolds<LocalCategory>(store) || storeHolds<LocalTag>(store)
        || storeHolds<LocalEntityTypeColor>(store) || storeHolds<LocalGoalTag>(store)
        || storeHolds<LocalGoalCategory>(store);
    auto loggedRead = loggedDeletionsIf(wanted("sync_deletions") && (incremental || holdsLogged), m_context);
    auto steps = co_await std::move(stepsRead);
    auto progress = co_await std::move(progressRead);
    auto settings = co_await std::move(settingsRead);
    auto logged = SyncQueries::bounded(m_context, co_await std::move(loggedRead));
    if (steps)
        pulled.stepDeletions = std::move(steps).value();
    if (progress)
        pulled.participantProgressDeletions = std::move(progress).value();
    if (settings)
        pulled.participantSettingsDeletions = std::move(settings).value();
    if (logged)
        pulled.loggedDeletions = std::move(logged).value();
}

void GoalPull::logFetchedGoals(const QList<RemoteGoalDTO>& goals) const
{
    for (const RemoteGoalDTO& goal : goals)
        Log::debug(Tag, {},
            QStringLiteral("   - Goal: '%1' (ID: %2)%3")
                .arg(goal.title, uuidText(goal.id),
                    goal.deletedAt ? QStringLiteral(" [DELETED]") : QString()));
}
