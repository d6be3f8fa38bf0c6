#include "SyncPull.h"

#include "SyncDomain.h"
#include "SyncQueries.h"
#include "SyncRegistry.h"
#include "SyncWatermark.h"

#include "Veyrune/Backend/SyncReadRecords.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

constexpr QStringView Tag = u"[SyncService]";
constexpr int SummaryListLength = 10;

QString dateText(const std::optional<QDateTime>& date)
{
    return date ? date->toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("nil");
}

template <typename Row>
QList<QUuid> idsOf(const QList<Row>& rows)
{
    QList<QUuid> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows)
        ids.append(row.id);
    return ids;
}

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

void reportDuplicateTitles(const QList<RemoteGoalDTO>& goals)
{
    QHash<QString, QList<const RemoteGoalDTO*>> byTitle;
    for (const RemoteGoalDTO& goal : goals)
        byTitle[goal.title].append(&goal);
    bool headerWritten = false;
    for (auto group = byTitle.cbegin(); group != byTitle.cend(); ++group) {
        if (group->size() < 2)
            continue;
        if (!headerWritten) {
            Log::line(Tag, Log::Marker::Warning, QStringLiteral("DUPLICATE GOALS DETECTED in fetched data:"));
            headerWritten = true;
        }
        Log::line(
            Tag, {}, QStringLiteral("   Title: '%1' has %2 versions:").arg(group.key()).arg(group->size()));
        for (const RemoteGoalDTO* goal : *group)
            Log::line(Tag, {},
                QStringLiteral("      - ID: %1%2, updated: %3")
                    .arg(uuidText(goal->id), goal->deletedAt ? QStringLiteral(" [DELETED]") : QString(),
                        dateText(goal->updatedAt)));
    }
}

// The rows that belong to one of the given goals, in their order.
template <typename Row>
QList<Row> ofGoals(QList<Row> rows, const QList<QUuid>& goalIds)
{
    const QSet<QUuid> known(goalIds.begin(), goalIds.end());
    rows.removeIf([&known](const Row& row) { return !known.contains(row.goalId); });
    return rows;
}

template <typename Row>
std::optional<QDateTime> newestChange(const QList<Row>& rows)
{
    std::optional<QDateTime> newest;
    for (const Row& row : rows)
        if (row.updatedAt.isValid() && (!newest || row.updatedAt > *newest))
            newest = row.updatedAt;
    return newest;
}

} // namespace

SyncPull::SyncPull(SyncContext& context, const SyncRegistry& registry)
    : m_context(context)
    , m_registry(registry)
{ }

QCoro::Task<BackendResult<void>> SyncPull::run()
{
    SyncWatermark watermark(m_context.defaults);
    Log::line(Tag, {}, QStringLiteral("→ pull() started"));
    Log::line(Tag, Log::Marker::Counts,
        QStringLiteral("UserDefaults watermark at pull start: %1").arg(dateText(watermark.stored())));
    watermark.pullBackFromFuture();
    m_context.lowerBound = watermark.lowerBound();
    if (!m_context.lowerBound)
        Log::line(Tag, Log::Marker::FullSync, QStringLiteral("FULL SYNC - Fetching ALL data from server"));
    else
        Log::line(Tag, Log::Marker::Counts,
            QStringLiteral("Incremental sync - Fetching data updated since: %1")
                .arg(dateText(m_context.lowerBound)));

    if (!isStillSignedIn()) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("No user ID in pull()"));
        co_return BackendResult<void> {};
    }

    BackendResult<GoalDomainPull> pulled = co_await fetchGoalDomain();
    if (!pulled)
        co_return pulled.error();
    if (pulled->goals.isEmpty() && pulled->steps.isEmpty() && m_context.lowerBound) {
        // An incremental pull that finds nothing at all refetches the whole
        // goal domain once, so a store that lost rows gets them back.
        Log::line(Tag, Log::Marker::Repair,
            QStringLiteral("Nothing changed since the watermark: refetching the goal domain"));
        const std::optional<QDateTime> bound = std::exchange(m_context.lowerBound, std::nullopt);
        pulled = co_await fetchGoalDomain();
        m_context.lowerBound = bound;
        if (!pulled)
            co_return pulled.error();
    }

    // Signed out (or another account) while the rows were fetched: what came
    // back was read without the user's rights and would look like deletions.
    if (!isStillSignedIn()) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Signed out during pull(): nothing applied"));
        co_return BackendResult<void> {};
    }
    for (const std::shared_ptr<SyncDomain>& domain : m_registry.domains())
        co_await domain->applyGoalDomain(m_context, *pulled);
    moveWatermark(*pulled);

    for (const std::shared_ptr<SyncDomain>& domain : m_registry.domains())
        co_await domain->pull(m_context);
    logSummary();
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<GoalDomainPull>> SyncPull::fetchGoalDomain()
{
    using SyncQueries::read;
    GoalDomainPull pulled;
    const QUuid user = m_context.userId;
    const auto ascending = QueryBuilder::Order::Ascending;
    const auto nullsLast = QueryBuilder::Nulls::Last;

    Log::line(Tag, Log::Marker::Pull, QStringLiteral("Fetching goals for user: %1").arg(uuidText(user)));
    // Every column: a column left out would arrive empty and be written over
    // the local value by the apply.
    auto goals
        = co_await read(m_context, QStringLiteral("goals"), QStringLiteral("*"), QStringLiteral("updated_at"))
              .eq(QStringLiteral("user_id"), user)
              .order(QStringLiteral("updated_at"), ascending, nullsLast)
              .decodeRows<RemoteGoalDTO>();
    if (!goals)
        co_return goals.error();
    pulled.goals = std::move(goals).value();
    Log::line(
        Tag, Log::Marker::Done, QStringLiteral("Fetched %1 goals from server").arg(pulled.goals.size()));
    reportDuplicateTitles(pulled.goals);

    const QList<QUuid> knownGoalIds = merged(localGoalIds(), idsOf(pulled.goals));
    auto steps = co_await fetchSteps(knownGoalIds);
    if (!steps)
        co_return steps.error();
    pulled.steps = std::move(steps).value();

    auto categories = co_await read(
        m_context, QStringLiteral("categories"), QStringLiteral("*"), QStringLiteral("updated_at"))
                          .eq(QStringLiteral("user_id"), user)
                          .order(QStringLiteral("updated_at"), ascending, nullsLast)
                          .decodeRows<RemoteCategoryDTO>();
    if (!categories)
        co_return categories.error();
    pulled.categories = std::move(categories).value();

    auto tags
        = co_await read(m_context, QStringLiteral("tags"), QStringLiteral("*"), QStringLiteral("updated_at"))
              .eq(QStringLiteral("user_id"), user)
              .order(QStringLiteral("updated_at"), ascending, nullsLast)
              .decodeRows<RemoteTagDTO>();
    if (!tags)
        co_return tags.error();
    pulled.tags = std::move(tags).value();

    auto colours = co_await read(
        m_context, QStringLiteral("entity_type_colors"), QStringLiteral("*"), QStringLiteral("updated_at"))
                       .eq(QStringLiteral("user_id"), user)
                       .order(QStringLiteral("updated_at"), ascending, nullsLast)
                       .decodeRows<RemoteEntityTypeColorDTO>();
    if (!colours)
        co_return colours.error();
    pulled.entityTypeColors = std::move(colours).value();

    auto goalTags = co_await read(
        m_context, QStringLiteral("goal_tags"), QStringLiteral("*"), QStringLiteral("created_at"))
                        .order(QStringLiteral("created_at"), ascending, nullsLast)
                        .decodeRows<RemoteGoalTagDTO>();
    if (!goalTags)
        co_return goalTags.error();
    pulled.goalTags = std::move(goalTags).value();

    auto goalCategories = co_await read(
        m_context, QStringLiteral("goal_categories"), QStringLiteral("*"), QStringLiteral("created_at"))
                              .order(QStringLiteral("created_at"), ascending, nullsLast)
                              .decodeRows<RemoteGoalCategoryDTO>();
    if (!goalCategories)
        co_return goalCategories.error();
    pulled.goalCategories = std::move(goalCategories).value();

    auto sessions = co_await read(
        m_context, QStringLiteral("timer_sessions"), QStringLiteral("*"), QStringLiteral("updated_at"))
                        .eq(QStringLiteral("user_id"), user)
                        .order(QStringLiteral("updated_at"), ascending, nullsLast)
                        .decodeRows<RemoteTimerSessionDTO>();
    if (!sessions)
        co_return sessions.error();
    pulled.timerSessions = std::move(sessions).value();

    auto notifications = co_await read(
        m_context, QStringLiteral("goal_notifications"), QStringLiteral("*"), QStringLiteral("updated_at"))
                             .eq(QStringLiteral("user_id"), user)
                             .order(QStringLiteral("updated_at"), ascending, nullsLast)
                             .decodeRows<RemoteNotificationDTO>();
    if (!notifications)
        co_return notifications.error();
    pulled.notifications = std::move(notifications).value();

    co_await fetchSharedGoals(pulled);

    // Notes of every known goal, not only of the goals that changed: a note
    // added to an unchanged goal on another device must arrive as well.
    auto notes = co_await fetchNotes(merged(knownGoalIds, idsOf(pulled.sharedGoals)));
    if (!notes)
        co_return notes.error();
    pulled.notes = std::move(notes).value();

    co_await fetchOptionalParts(pulled);
    co_return pulled;
}

QCoro::Task<BackendResult<QList<RemoteStepDTO>>> SyncPull::fetchSteps(QList<QUuid> goalIds)
{
    // Every live step of every known goal, with no date bound: the list is
    // the whole set, so the apply can tell which steps are gone. By goal id,
    // in chunks: the backend answers those from its index, where one read of
    // every step would check row access step by step.
    SyncContext& context = m_context;
    co_return co_await SyncQueries::readChunked<RemoteStepDTO>(
        [&context] {
            QueryBuilder query
                = SyncQueries::read(context, QStringLiteral("goal_steps"), QStringLiteral("*"));
            query.is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
            return query;
        },
        QStringLiteral("goal_id"), goalIds, SyncQueries::IdChunkSize);
}

QCoro::Task<BackendResult<QList<RemoteNoteDTO>>> SyncPull::fetchNotes(QList<QUuid> goalIds)
{
    // One read of the notes changed since the bound: row security narrows it
    // to the goals the user may see, and the notes of known goals are kept
    // here. Notes are few next to goals, whose ids would take a request per 150.
    SyncContext& context = m_context;
    auto fetched
        = co_await SyncQueries::read(
            context, QStringLiteral("goal_notes"), QStringLiteral("*"), QStringLiteral("updated_at"))
              .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null)
              .order(QStringLiteral("updated_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last)
              .decodeRows<RemoteNoteBasicDTO>();
    if (!fetched)
        co_return fetched.error();
    const QList<RemoteNoteBasicDTO> basic = ofGoals(std::move(fetched).value(), goalIds);

    QSet<QUuid> authorSet;
    for (const RemoteNoteBasicDTO& note : basic)
        authorSet.insert(note.userId);
    const QList<QUuid> authors(authorSet.begin(), authorSet.end());
    auto pictures = co_await SyncQueries::readChunked<ProfilePictureDTO>(
        [&context] {
            QueryBuilder query = context.client.from(QStringLiteral("profiles"));
            query.select(QStringLiteral("id,profile_picture_url")).cancelledBy(context.cancel);
            return query;
        },
        QStringLiteral("id"), authors, SyncQueries::IdChunkSize);
    if (!pictures)
        co_return pictures.error();
    QHash<QUuid, QString> pictureByAuthor;
    for (const ProfilePictureDTO& picture : *pictures)
        if (picture.profilePictureUrl)
            pictureByAuthor.insert(picture.id, *picture.profilePictureUrl);

    QList<RemoteNoteDTO> notes;
    notes.reserve(basic.size());
    for (const RemoteNoteBasicDTO& note : basic) {
        const auto picture = pictureByAuthor.constFind(note.userId);
        notes.append(RemoteNoteDTO::assemble(
            note, picture == pictureByAuthor.cend() ? std::nullopt : std::optional<QString>(*picture)));
    }
    co_return notes;
}

QCoro::Task<void> SyncPull::fetchSharedGoals(GoalDomainPull& pulled)
{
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
        pulled.partnerRoles.insert(link.goalId, link.role);
        if (!sharedIds.contains(link.goalId))
            sharedIds.append(link.goalId);
    }
    auto goals = co_await SyncQueries::readChunked<RemoteGoalDTO>(
        [&context] {
            QueryBuilder query = context.client.from(QStringLiteral("goals"));
            query.select(QStringLiteral("*")).cancelledBy(context.cancel);
            return query;
        },
        QStringLiteral("id"), sharedIds, SyncQueries::IdChunkSize);
    if (goals)
        pulled.sharedGoals = std::move(goals).value();
    else
        pulled.sharedGoalsFailed = true;
}

QCoro::Task<void> SyncPull::fetchOptionalParts(GoalDomainPull& pulled)
{
    using SyncQueries::read;
    SyncContext& context = m_context;
    auto attachments = co_await SyncQueries::readChunked<RemoteNoteAttachmentDTO>(
        [&context] {
            QueryBuilder query = read(context, QStringLiteral("note_attachments"), QStringLiteral("*"),
                QStringLiteral("updated_at"));
            query.order(
                QStringLiteral("updated_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last);
            return query;
        },
        QStringLiteral("note_id"), idsOf(pulled.notes), SyncQueries::IdChunkSize);
    if (attachments)
        pulled.attachments = std::move(attachments).value();
    else
        pulled.attachmentsFailed = true;

    auto progress
        = co_await read(context, QStringLiteral("participant_progress"), QStringLiteral("*"),
            QStringLiteral("updated_at"))
              .order(QStringLiteral("updated_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last)
              .decodeRows<RemoteParticipantProgressDTO>();
    if (progress)
        pulled.participantProgress = std::move(progress).value();
    else
        pulled.participantProgressFailed = true;

    auto settings
        = co_await read(context, QStringLiteral("participant_settings"), QStringLiteral("*"),
            QStringLiteral("updated_at"))
              .order(QStringLiteral("updated_at"), QueryBuilder::Order::Ascending, QueryBuilder::Nulls::Last)
              .decodeRows<RemoteParticipantSettingsDTO>();
    if (settings)
        pulled.participantSettings = std::move(settings).value();
    else
        pulled.participantSettingsFailed = true;

    auto apps = co_await read(context, QStringLiteral("goal_apps"), QStringLiteral("*"))
                    .eq(QStringLiteral("user_id"), context.userId)
                    .decodeRows<GoalAppRefDTO>();
    if (apps)
        pulled.goalApps = std::move(apps).value();
    else
        pulled.goalAppsFailed = true;
}

bool SyncPull::isStillSignedIn() const
{
    const std::optional<User> user = m_context.client.auth().currentUser();
    return !m_context.userId.isNull() && user && user->id == m_context.userId;
}

QList<QUuid> SyncPull::localGoalIds() const
{
    QList<QUuid> ids;
    const EntityDescription* goal = m_context.modelContext.container().schema().entity(u"LocalGoal");
    if (!goal)
        return ids;
    auto goals = m_context.modelContext.fetchAll(*goal);
    if (!goals)
        return ids;
    ids.reserve(goals->size());
    for (PersistentModel* object : *goals)
        ids.append(object->valueForKey(u"localId").toUuid());
    return ids;
}

void SyncPull::moveWatermark(const GoalDomainPull& pulled)
{
    const std::optional<QDateTime> newestGoal = newestChange(pulled.goals);
    const std::optional<QDateTime> newestStep = newestChange(pulled.steps);
    std::optional<QDateTime> newest = newestGoal;
    if (newestStep && (!newest || *newestStep > *newest))
        newest = newestStep;
    if (!newest)
        return;
    SyncWatermark watermark(m_context.defaults);
    const std::optional<QDateTime> before = watermark.stored();
    if (!watermark.advance(*newest))
        return;
    // The new value is the server's own "updated_at" of the newest row, not
    // this machine's clock, so a skewed local clock cannot skip rows.
    Log::line(Tag, Log::Marker::Counts,
        QStringLiteral("Watermark updated: %1 → %2 (newest row change %3)")
            .arg(dateText(before), dateText(watermark.stored()), dateText(newest)));
}

void SyncPull::logSummary() const
{
    const Schema& schema = m_context.modelContext.container().schema();
    const EntityDescription* goal = schema.entity(u"LocalGoal");
    const EntityDescription* task = schema.entity(u"LocalTask");
    auto all = [this](const EntityDescription* entity, const Predicate& predicate) {
        QList<PersistentModel*> objects;
        if (entity)
            if (auto fetched = m_context.modelContext.fetchAll(*entity, predicate))
                objects = std::move(fetched).value();
        return objects;
    };
    const QList<PersistentModel*> goals = all(goal, Predicate::all());
    const QList<PersistentModel*> tasks = all(task, Predicate::all());
    const QList<PersistentModel*> activeGoals = all(goal, Predicate::isNull(QStringLiteral("deletedAt")));
    const QList<PersistentModel*> activeTasks = all(task, Predicate::isNull(QStringLiteral("deletedAt")));
    Log::line(Tag, Log::Marker::Counts,
        QStringLiteral("Local database after pull: %1 goals, %2 tasks").arg(goals.size()).arg(tasks.size()));
    Log::line(Tag, Log::Marker::Counts,
        QStringLiteral("Active (non-deleted) items: %1 goals, %2 tasks")
            .arg(activeGoals.size())
            .arg(activeTasks.size()));
    auto listFirst = [](const QString& header, const QList<PersistentModel*>& items) {
        Log::line(Tag, Log::Marker::Counts, header);
        for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), SummaryListLength); ++i)
            Log::line(Tag, {},
                QStringLiteral("   ✓ '%1' (ID: %2)")
                    .arg(items[i]->valueForKey(u"title").toString(),
                        uuidText(items[i]->valueForKey(u"localId").toUuid())));
        if (items.size() > SummaryListLength)
            Log::line(Tag, {}, QStringLiteral("   ... and %1 more").arg(items.size() - SummaryListLength));
    };
    listFirst(QStringLiteral("Active goals:"), activeGoals);
    listFirst(QStringLiteral("Active tasks:"), activeTasks);

    QList<PersistentModel*> byTitle = goals;
    std::stable_sort(byTitle.begin(), byTitle.end(), [](PersistentModel* first, PersistentModel* second) {
        // Plain, case-sensitive order, the same in every locale.
        return first->valueForKey(u"title").toString() < second->valueForKey(u"title").toString();
    });
    Log::line(Tag, Log::Marker::Diagnostics,
        QStringLiteral("ALL goals stored locally (%1 total):").arg(goals.size()));
    for (PersistentModel* goalRow : std::as_const(byTitle))
        Log::line(Tag, {},
            QStringLiteral("   - '%1' (ID: %2)%3")
                .arg(goalRow->valueForKey(u"title").toString(),
                    uuidText(goalRow->valueForKey(u"localId").toUuid()),
                    goalRow->valueForKey(u"deletedAt").isNull() ? QString() : QStringLiteral(" [DELETED]")));
}
