#include "GoalPush.h"

#include "GoalTables.h"
#include "GoalUploadRows.h"
#include "Veyrune/Sync/Domains/DatedSteps.h"
#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/PushRefusals.h"
#include "Veyrune/Sync/Engine/PushStage.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

using namespace GoalUploadRows;

namespace {

constexpr QStringView serviceTag = u"[SyncService]";

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Rows missing a change time get one now; the rows are this device's own.
template <typename Model>
void stampMissingChangeTimes(ModelContext& store)
{
    FetchDescriptor<Model> undated;
    undated.predicate = Predicate::isNull(QStringLiteral("updatedAt"));
    const Result<QList<Model*>> found = store.fetch(undated);
    for (Model* row : found ? *found : QList<Model*> {})
        row->setUpdatedAt(Clock::now());
}

template <typename Model, typename Record>
PushRow changedRow(Model& model, const Record& record, const LocalChanges<Model>& changes)
{
    return PushStage::rowOf(model, record, changes.recordOf(&model));
}

// Rows without a change time of their own (categories, tags, links).
template <typename Model, typename Record>
PushRow undatedRow(
    Model& model, const Record& record, const QDateTime& changedAt, const LocalChanges<Model>& changes)
{
    return PushRow::of(record, &model, changedAt, changes.recordOf(&model));
}

} // namespace

GoalPush::GoalPush(SyncContext& context)
    : PushRun(context)
    , m_goals(context.modelContext)
{ }

QCoro::Task<BackendResult<void>> GoalPush::run()
{
    repairLocalFields();
    if (m_context.userId.isNull())
        co_return BackendResult<void> {};
    selectGoalsAndSteps();
    const QList<Table<GoalPush>> tables { &GoalPush::pushCategories, &GoalPush::pushTags,
        &GoalPush::pushEntityTypeColors, &GoalPush::pushGoals, &GoalPush::pushSteps,
        &GoalPush::pushTimerSessions, &GoalPush::pushNotes, &GoalPush::pushNotifications,
        &GoalPush::pushGoalTags, &GoalPush::pushGoalCategories, &GoalPush::pushParticipantProgress,
        &GoalPush::pushParticipantSettings };
    co_return co_await runTables(*this, tables);
}

const QHash<QUuid, LocalGoal*>& GoalPush::goalsAmong(const QList<QUuid>& ids)
{
    return m_goals.among(ids);
}

void GoalPush::repairLocalFields()
{
    ModelContext& store = m_context.modelContext;
    m_goalChanges = LocalChanges<LocalGoal>::read(store, m_context.sweepPendingRows);
    m_stepChanges = LocalChanges<LocalStep>::read(store, m_context.sweepPendingRows);
    // Derived and local values: fixing them is no change to send.
    UnrecordedChanges unrecorded(store);
    stampMissingChangeTimes<LocalCategory>(store);
    stampMissingChangeTimes<LocalTag>(store);
    QList<QUuid> stepGoals;
    for (const LocalStep* step : std::as_const(m_stepChanges.rows))
        stepGoals.append(step->goalId());
    QHash<QUuid, LocalGoal*> touched;
    for (LocalGoal* goal : std::as_const(m_goalChanges.rows))
        touched.insert(goal->localId(), goal);
    touched.insert(goalsAmong(stepGoals));
    // Every step of those goals in one read, not one list per goal; without
    // them a due day would be computed from no steps, so it stays as it is.
    const Result<QList<LocalStep*>> steps
        = StoreRows::whereIn<LocalStep>(store, QStringLiteral("goalId"), touched.keys());
    if (steps) {
        QHash<QUuid, QList<LocalStep*>> stepsByGoal;
        for (LocalStep* step : *steps)
            stepsByGoal[step->goalId()].append(step);
        for (LocalGoal* goal : std::as_const(touched)) {
            const std::optional<QDateTime> next
                = computeNextDueDay(*goal, stepsByGoal.value(goal->localId()));
            if (goal->nextDueDay() != next)
                goal->setNextDueDay(next);
        }
    }
    save();
}

void GoalPush::selectGoalsAndSteps()
{
    QList<LocalGoal*> othersGoals;
    QList<LocalStep*> othersSteps;
    for (LocalGoal* goal : std::as_const(m_goalChanges.rows)) {
        if (canPushGoal(*goal, m_context.userId))
            m_selection.append(goal);
        else
            othersGoals.append(goal);
    }
    // Steps of a goal the user may write; a shared goal's owner sends its own.
    for (LocalStep* step : std::as_const(m_stepChanges.rows)) {
        LocalGoal* goal = m_goals.found().value(step->goalId());
        if (!goal || canPushGoal(*goal, m_context.userId))
            m_changedSteps.append(step);
        else
            othersSteps.append(step);
    }
    dropOwnersRows(othersGoals, othersSteps);
    markDatedSteps(m_context.modelContext, m_changedSteps);
    save();
    logChangedSteps();
}

void GoalPush::dropOwnersRows(const QList<LocalGoal*>& goals, const QList<LocalStep*>& steps)
{
    if (m_context.census)
        return;
    ModelContext& store = m_context.modelContext;
    QList<LocalGoal*> told;
    const auto tell = [this, &told](LocalGoal& goal) {
        if (told.contains(&goal))
            return;
        told.append(&goal);
        if (m_context.refusals)
            m_context.refusals->dropUnsendable(
                PushRefusals::Unsendable::OwnersOnly, u"goal", goal.title(), goal.localId());
    };
    UnrecordedChanges unrecorded(store);
    for (LocalGoal* goal : goals) {
        tell(*goal);
        goal->setPending(false);
        store.discardRecordedChange(goal);
    }
    for (LocalStep* step : steps) {
        tell(*m_goals.found().value(step->goalId()));
        step->setPending(false);
        store.discardRecordedChange(step);
    }
}

void GoalPush::logChangedSteps() const
{
    Log::debug(serviceTag, Log::Marker::Counts,
        QStringLiteral("Push: Found %1 changed steps (pending or updated since watermark)")
            .arg(m_changedSteps.size()));
    for (const LocalStep* step : m_changedSteps.mid(0, 5)) {
        Log::writeDebug(
            QStringLiteral("[SyncService]    - '%1' pending=%2 startDate=%3")
                .arg(step->title(), flag(step->pending()), ColumnCodec::dateDescription(step->startDate())));
    }
}

QCoro::Task<void> GoalPush::pushCategories()
{
    ModelContext& store = m_context.modelContext;
    const auto changes = LocalChanges<LocalCategory>::read(store, m_context.sweepPendingRows);
    // The categories the user's goals going up name, so that their references
    // hold; a shared goal names its owner's, which is on the server already.
    QList<QUuid> referenced;
    for (const LocalGoal* goal : std::as_const(m_selection)) {
        if (goal->isShared())
            continue;
        if (const std::optional<QUuid> category = goal->categoryId())
            referenced.append(*category);
    }
    QList<LocalCategory*> categories = changes.rows;
    for (LocalCategory* category : StoreRows::byIds<LocalCategory>(store, referenced)) {
        if (!categories.contains(category))
            categories.append(category);
    }
    QList<PushRow> rows;
    for (LocalCategory* category : std::as_const(categories))
        rows.append(undatedRow(*category, categoryUploadRow(*category, m_context.userId),
            category->updatedAt().value_or(QDateTime()), changes));
    PushStage stage { GoalTables::categories(), QStringLiteral("[Sync][ERROR] Upsert categories:") };
    // The store holds other people's categories too (linked to shared goals):
    // a change made to one here is theirs to make, refused alone and named
    // as refused.
    stage.rowsMayBeOthers = true;
    co_await pushChanged(stage, changes, rows);
}

QCoro::Task<void> GoalPush::pushTags()
{
    const auto changes = LocalChanges<LocalTag>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<PushRow> rows;
    for (LocalTag* tag : std::as_const(changes.rows)) {
        // Another user's tag is theirs to upload; sending it would claim it.
        const std::optional<QUuid> owner = tag->userId();
        if (owner && *owner != m_context.userId)
            continue;
        rows.append(undatedRow(
            *tag, tagUploadRow(*tag, m_context.userId), tag->updatedAt().value_or(QDateTime()), changes));
    }
    co_await pushChanged({ GoalTables::tags(), QStringLiteral("[Sync][ERROR] Upsert tags:") }, changes, rows);
}

QCoro::Task<void> GoalPush::pushEntityTypeColors()
{
    const auto changes
        = LocalChanges<LocalEntityTypeColor>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<PushRow> rows;
    for (LocalEntityTypeColor* color : std::as_const(changes.rows))
        rows.append(changedRow(*color, entityTypeColorUploadRow(*color, m_context.userId), changes));
    PushStage stage { GoalTables::kindColours(), QStringLiteral("[Sync][ERROR] Upsert entity type colors:") };
    stage.confirm = [](PersistentModel& model) {
        auto& color = static_cast<LocalEntityTypeColor&>(model);
        color.setPending(false);
        color.setLastSyncedAt(Clock::now());
    };
    // A colour chosen elsewhere after it was removed here stays.
    co_await pushChanged(stage, changes, rows);
}

QCoro::Task<void> GoalPush::pushGoals()
{
    QList<QUuid> named;
    for (const LocalGoal* goal : std::as_const(m_selection)) {
        if (const std::optional<QUuid> category = goal->categoryId())
            named.append(*category);
    }
    const QHash<QUuid, LocalCategory*> categories
        = StoreRows::byIds<LocalCategory>(m_context.modelContext, named);
    QList<PushRow> rows;
    for (LocalGoal* goal : std::as_const(m_selection)) {
        // A goal whose category the store lacks would break the server's
        // reference; it waits, still pending, until the category is here.
        const std::optional<QUuid> category = goal->categoryId();
        if (category && !categories.contains(*category))
            continue;
        rows.append(changedRow(*goal, goalUploadRow(*goal, m_context.userId), m_goalChanges));
    }
    PushStage stage { GoalTables::goals(), QStringLiteral("[Sync][ERROR] Upsert goals:") };
    stage.rowsMayBeOthers = true;
    co_await pushChanged(stage, m_goalChanges, rows);
}

QCoro::Task<void> GoalPush::pushSteps()
{
    QHash<QUuid, QUuid> owners;
    for (const LocalStep* step : std::as_const(m_changedSteps)) {
        if (m_goals.found().contains(step->goalId()))
            owners.insert(step->localId(), step->goalId());
    }
    QList<PushRow> rows;
    for (LocalStep* step : std::as_const(m_changedSteps)) {
        if (const std::optional<StepUpload> row = stepUploadRow(*step, owners))
            rows.append(changedRow(*step, *row, m_stepChanges));
    }
    PushStage stage { GoalTables::steps(), QStringLiteral("[Sync][ERROR] Upsert steps:") };
    if (rows.isEmpty()) {
        Log::debug(serviceTag, Log::Marker::Nothing, QStringLiteral("No goal steps to upload"));
    } else {
        Log::debug(serviceTag, Log::Marker::Push,
            QStringLiteral("Uploading %1 goal steps to server...").arg(rows.size()));
        for (const PushRow& row : rows.mid(0, 3)) {
            const QJsonValue start = row.keys.value(QLatin1StringView("start_date"));
            Log::writeDebug(
                QStringLiteral("[SyncService]    - '%1' startDate=%2 pending=%3")
                    .arg(row.keys.value(QLatin1StringView("title")).toString(),
                        ColumnCodec::dateDescription(
                            start.isString() ? RecordCoding::parseDate(start.toString()) : std::nullopt),
                        flag(row.keys.value(QLatin1StringView("pending")).toBool())));
        }
        const PushOutcome outcome = co_await upload(stage, rows);
        if (!outcome.error)
            Log::debug(serviceTag, Log::Marker::Done,
                QStringLiteral("Successfully uploaded %1 goal steps").arg(outcome.sent));
    }
    // A step deleted here goes as the server's soft delete, until it is taken.
    co_await removeDeleted(stage, LocalStep::entityDescription(), m_stepChanges.deletions);
}

QCoro::Task<void> GoalPush::pushTimerSessions()
{
    const auto changes
        = LocalChanges<LocalTimerSession>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<PushRow> rows;
    for (LocalTimerSession* session : std::as_const(changes.rows)) {
        if (session->userId() == m_context.userId)
            rows.append(changedRow(*session, timerSessionUploadRow(*session, m_context.userId), changes));
    }
    co_await pushChanged(
        { GoalTables::timerSessions(), QStringLiteral("[Sync][ERROR] Upsert timer sessions:") }, changes,
        rows);
}

QCoro::Task<void> GoalPush::pushNotes()
{
    const auto changes = LocalChanges<LocalNote>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> goalIds;
    for (const LocalNote* note : std::as_const(changes.rows))
        goalIds.append(note->goalId());
    const QHash<QUuid, LocalGoal*>& goals = goalsAmong(goalIds);
    QList<PushRow> rows;
    for (LocalNote* note : std::as_const(changes.rows)) {
        const std::optional<QUuid> author = note->authorUserId();
        if ((author && *author != m_context.userId) || !goals.contains(note->goalId()))
            continue;
        rows.append(changedRow(*note, noteUploadRow(*note, m_context.userId), changes));
    }
    co_await pushChanged(
        { GoalTables::notes(), QStringLiteral("[Sync][ERROR] Upsert notes:") }, changes, rows);
}

QCoro::Task<void> GoalPush::pushNotifications()
{
    const auto changes
        = LocalChanges<LocalGoalNotification>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<PushRow> rows;
    for (LocalGoalNotification* notification : std::as_const(changes.rows)) {
        // Another user's reminder of a shared goal is theirs: it never goes up
        // under this user's session.
        if (notification->userId() == m_context.userId)
            rows.append(changedRow(*notification, notificationUploadRow(*notification), changes));
    }
    co_await pushChanged(
        { GoalTables::notifications(), QStringLiteral("[Sync][ERROR] Upsert notifications:") }, changes,
        rows);
}

// Links of the goals the user may write; a link taken off goes as the row's deletion.
template <typename Link, typename Upload>
QCoro::Task<void> GoalPush::pushGoalLinks(PushStage stage, Upload (*uploadRow)(const Link&))
{
    const auto changes = LocalChanges<Link>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> goalIds;
    for (const Link* link : std::as_const(changes.rows))
        goalIds.append(link->goalId());
    const QHash<QUuid, LocalGoal*>& goals = goalsAmong(goalIds);
    QList<PushRow> rows;
    for (Link* link : std::as_const(changes.rows)) {
        LocalGoal* goal = goals.value(link->goalId());
        if (goal && canPushGoal(*goal, m_context.userId))
            rows.append(
                undatedRow(*link, uploadRow(*link), link->createdAt().value_or(QDateTime()), changes));
    }
    co_await pushChanged(stage, changes, rows);
}

QCoro::Task<void> GoalPush::pushGoalTags()
{
    co_await pushGoalLinks<LocalGoalTag, LinkUpload>(
        { GoalTables::goalTags(), QStringLiteral("[Sync][ERROR] Upsert goal_tags:") }, &linkUploadRow);
}

QCoro::Task<void> GoalPush::pushGoalCategories()
{
    co_await pushGoalLinks<LocalGoalCategory, CatLinkUpload>(
        { GoalTables::goalCategories(), QStringLiteral("[Sync][ERROR] Upsert goal_categories:") },
        &catLinkUploadRow);
}

QCoro::Task<void> GoalPush::pushParticipantProgress()
{
    const auto changes
        = LocalChanges<LocalParticipantProgress>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<PushRow> rows;
    for (LocalParticipantProgress* progress : std::as_const(changes.rows)) {
        if (progress->userId() == m_context.userId)
            rows.append(changedRow(*progress, participantProgressUploadRow(*progress), changes));
    }
    co_await pushChanged(
        { GoalTables::participantProgress(), QStringLiteral("[Sync][ERROR] Upsert participant_progress:") },
        changes, rows);
}

QCoro::Task<void> GoalPush::pushParticipantSettings()
{
    const auto changes
        = LocalChanges<LocalParticipantSettings>::read(m_context.modelContext, m_context.sweepPendingRows);
    QList<QUuid> goalIds;
    for (const LocalParticipantSettings* settings : std::as_const(changes.rows))
        goalIds.append(settings->goalId());
    const QHash<QUuid, LocalGoal*>& goals = goalsAmong(goalIds);
    QList<PushRow> rows;
    for (LocalParticipantSettings* settings : std::as_const(changes.rows)) {
        if (settings->userId() == m_context.userId && goals.contains(settings->goalId()))
            rows.append(changedRow(*settings, participantSettingsUploadRow(*settings), changes));
    }
    co_await pushChanged(
        { GoalTables::participantSettings(), QStringLiteral("[Sync][ERROR] Upsert participant_settings:") },
        changes, rows);
}
