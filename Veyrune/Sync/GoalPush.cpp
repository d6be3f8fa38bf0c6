#include "GoalPush.h"

#include "ColumnCodec.h"
#include "GoalUploadRows.h"
#include "PushStage.h"
#include "RecordFields.h"
#include "StoreRows.h"
#include "SyncWatermark.h"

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

using namespace GoalUploadRows;

namespace {

constexpr QStringView serviceTag = u"[SyncService]";

// A failed fetch counts as an empty table: the stage then sends nothing.
QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template <typename Model>
bool isChanged(const Model& model, const QDateTime& storedWatermark)
{
    return changedSinceWatermark(model.pending(), model.updatedAt(), storedWatermark);
}

// Tags and categories carry no upload state: their change time alone decides.
bool changedAfter(const std::optional<QDateTime>& updatedAt, const QDateTime& storedWatermark)
{
    return storedWatermark <= SyncWatermark::distantPast() || (updatedAt && *updatedAt > storedWatermark);
}

} // namespace

GoalPush::GoalPush(SyncContext& context)
    : m_context(context)
    , m_watermark(context.watermarkBeforePull.value_or(SyncWatermark::distantPast()))
{ }

QCoro::Task<BackendResult<void>> GoalPush::run()
{
    repairLocalFields();
    if (m_context.userId.isNull())
        co_return BackendResult<void> {};
    selectGoalsAndSteps();
    using Stage = QCoro::Task<void> (GoalPush::*)();
    static const Stage stages[]
        = { &GoalPush::pushCategories, &GoalPush::pushTags, &GoalPush::pushEntityTypeColors,
              &GoalPush::pushGoals, &GoalPush::pushSteps, &GoalPush::pushTimerSessions, &GoalPush::pushNotes,
              &GoalPush::pushNotifications, &GoalPush::pushGoalTags, &GoalPush::pushGoalCategories,
              &GoalPush::pushParticipantProgress, &GoalPush::pushParticipantSettings };
    for (const Stage stage : stages) {
        if (m_context.isCancelled())
            co_return BackendError::cancelled();
        co_await (this->*stage)();
        save();
        // Without a connection every later table would wait for its own
        // time-out; their rows stay pending for the next sync instead.
        if (m_transferError)
            co_return *m_transferError;
    }
    co_return BackendResult<void> {};
}

QCoro::Task<PushOutcome> GoalPush::upload(PushStage stage, QList<PushRow> rows)
{
    PushOutcome outcome = co_await stage.run(m_context, std::move(rows));
    if (outcome.error && outcome.error->isUrlError())
        m_transferError = outcome.error;
    co_return outcome;
}

QDateTime GoalPush::storedWatermark() const
{
    return m_context.storedWatermark().value_or(SyncWatermark::distantPast());
}

void GoalPush::save()
{
    // A failed save keeps the changes in the context for its next save.
    (void)m_context.modelContext.save();
}

void GoalPush::repairLocalFields()
{
    ModelContext& store = m_context.modelContext;
    m_goals = StoreRows::fetchAll<LocalGoal>(store);
    m_categories = StoreRows::fetchAll<LocalCategory>(store);
    for (LocalCategory* category : m_categories) {
        if (!category->updatedAt())
            category->setUpdatedAt(Clock::now());
    }
    for (LocalTag* tag : StoreRows::fetchAll<LocalTag>(store)) {
        if (!tag->updatedAt())
            tag->setUpdatedAt(Clock::now());
    }
    for (LocalGoal* goal : m_goals) {
        const std::optional<QDateTime> next = computeNextDueDay(*goal);
        if (goal->nextDueDay() != next)
            goal->setNextDueDay(next);
    }
    save();
}

void GoalPush::selectGoalsAndSteps()
{
    QList<LocalStep*> candidates;
    for (LocalGoal* goal : m_goals) {
        m_goalIds.insert(goal->localId());
        if (!canPushGoal(*goal, m_context.userId))
            continue;
        m_writableGoalIds.insert(goal->localId());
        if (shouldPushGoal(*goal, m_watermark, m_context.userId))
            m_selection.append(goal);
        candidates.append(goal->steps());
    }
    markDatedSteps(candidates);
    for (LocalStep* step : candidates) {
        if (shouldPushGoalStep(*step, m_watermark))
            m_changedSteps.append(step);
    }
    logChangedSteps();
}

// A dated step that is not pending is sent again, so that a start date the
// server lacks reaches it. Its change time stays: stamped "now", a stale copy
// would look newer than another device's later edit and overwrite it there.
void GoalPush::markDatedSteps(const QList<LocalStep*>& candidates)
{
    for (LocalStep* step : candidates) {
        if (step->pending() || !step->startDate())
            continue;
        Log::line(serviceTag, Log::Marker::Repair,
            QStringLiteral("Marking step '%1' as pending (has startDate but pending=false)")
                .arg(step->title()));
        step->setPending(true);
    }
    save();
}

void GoalPush::logChangedSteps() const
{
    Log::line(serviceTag, Log::Marker::Counts,
        QStringLiteral("Push: Found %1 changed steps (pending or updated since watermark)")
            .arg(m_changedSteps.size()));
    for (const LocalStep* step : m_changedSteps.mid(0, 5)) {
        Log::write(
            QStringLiteral("[SyncService]    - '%1' pending=%2 startDate=%3")
                .arg(step->title(), flag(step->pending()), ColumnCodec::dateDescription(step->startDate())));
    }
}

QCoro::Task<void> GoalPush::pushCategories()
{
    QSet<QUuid> referenced;
    for (const LocalGoal* goal : std::as_const(m_selection)) {
        if (const std::optional<QUuid> category = goal->categoryId())
            referenced.insert(*category);
    }
    const QDateTime stored = storedWatermark();
    QList<PushRow> rows;
    for (LocalCategory* category : std::as_const(m_categories)) {
        if (referenced.contains(category->localId()) || changedAfter(category->updatedAt(), stored))
            rows.append({ categoryUploadRow(*category, m_context.userId).toJson(), nullptr,
                category->updatedAt().value_or(QDateTime()) });
    }
    co_await upload({ QStringLiteral("categories"), QStringLiteral("id"),
                        QStringLiteral("[Sync][ERROR] Upsert categories:") },
        rows);
}

QCoro::Task<void> GoalPush::pushTags()
{
    const QDateTime stored = storedWatermark();
    QList<PushRow> rows;
    for (LocalTag* tag : StoreRows::fetchAll<LocalTag>(m_context.modelContext)) {
        // Another user's tag is theirs to upload; sending it would claim it.
        const std::optional<QUuid> owner = tag->userId();
        if ((owner && *owner != m_context.userId) || !changedAfter(tag->updatedAt(), stored))
            continue;
        rows.append({ tagUploadRow(*tag, m_context.userId).toJson(), nullptr,
            tag->updatedAt().value_or(QDateTime()) });
    }
    co_await upload(
        { QStringLiteral("tags"), QStringLiteral("id"), QStringLiteral("[Sync][ERROR] Upsert tags:") }, rows);
}

QCoro::Task<void> GoalPush::pushEntityTypeColors()
{
    const QDateTime stored = storedWatermark();
    QList<PushRow> rows;
    for (LocalEntityTypeColor* color : StoreRows::fetchAll<LocalEntityTypeColor>(m_context.modelContext)) {
        if (stored <= SyncWatermark::distantPast() || color->updatedAt() > stored)
            rows.append(PushStage::rowOf(*color, entityTypeColorUploadRow(*color, m_context.userId)));
    }
    PushStage stage { QStringLiteral("entity_type_colors"), QStringLiteral("user_id,entity_type"),
        QStringLiteral("[Sync][ERROR] Upsert entity type colors:") };
    stage.confirm = [](PersistentModel& model) {
        auto& color = static_cast<LocalEntityTypeColor&>(model);
        color.setPending(false);
        color.setLastSyncedAt(Clock::now());
    };
    co_await upload(stage, rows);
}

QCoro::Task<void> GoalPush::pushGoals()
{
    QSet<QUuid> categoryIds;
    for (const LocalCategory* category : std::as_const(m_categories))
        categoryIds.insert(category->localId());
    QList<PushRow> rows;
    for (LocalGoal* goal : std::as_const(m_selection)) {
        // A goal whose category the store lacks would break the server's
        // reference; it waits, still pending, until the category is here.
        const std::optional<QUuid> category = goal->categoryId();
        if (category && !categoryIds.contains(*category))
            continue;
        rows.append(PushStage::rowOf(*goal, goalUploadRow(*goal, m_context.userId)));
    }
    PushStage stage { QStringLiteral("goals"), QStringLiteral("id"),
        QStringLiteral("[Sync][ERROR] Upsert goals:") };
    stage.settleRefusedRows = true;
    co_await upload(stage, rows);
}

QCoro::Task<void> GoalPush::pushSteps()
{
    const QHash<QUuid, QUuid> owners = stepOwners(m_goals);
    QList<PushRow> rows;
    for (LocalStep* step : std::as_const(m_changedSteps)) {
        if (const std::optional<StepUpload> row = stepUploadRow(*step, owners))
            rows.append(PushStage::rowOf(*step, *row));
    }
    if (rows.isEmpty()) {
        Log::line(serviceTag, Log::Marker::Nothing, QStringLiteral("No goal steps to upload"));
        co_return;
    }
    Log::line(serviceTag, Log::Marker::Push,
        QStringLiteral("Uploading %1 goal steps to server...").arg(rows.size()));
    for (const PushRow& row : rows.mid(0, 3)) {
        const QJsonValue start = row.json.value(QStringLiteral("start_date"));
        Log::write(QStringLiteral("[SyncService]    - '%1' startDate=%2 pending=%3")
                       .arg(row.json.value(QStringLiteral("title")).toString(),
                           ColumnCodec::dateDescription(
                               start.isString() ? RecordCoding::parseDate(start.toString()) : std::nullopt),
                           flag(row.json.value(QStringLiteral("pending")).toBool())));
    }
    const PushOutcome outcome = co_await upload(
        { QStringLiteral("goal_steps"), QStringLiteral("id"), QStringLiteral("[Sync][ERROR] Upsert steps:") },
        rows);
    if (!outcome.error)
        Log::line(serviceTag, Log::Marker::Done,
            QStringLiteral("Successfully uploaded %1 goal steps").arg(outcome.sent));
}

QCoro::Task<void> GoalPush::pushTimerSessions()
{
    const QDateTime stored = storedWatermark();
    QList<PushRow> rows;
    for (LocalTimerSession* session : StoreRows::fetchAll<LocalTimerSession>(m_context.modelContext)) {
        if (session->userId() == m_context.userId && isChanged(*session, stored))
            rows.append(PushStage::rowOf(*session, timerSessionUploadRow(*session, m_context.userId)));
    }
    co_await upload({ QStringLiteral("timer_sessions"), QString(),
                        QStringLiteral("[Sync][ERROR] Upsert timer sessions:") },
        rows);
}

QCoro::Task<void> GoalPush::pushNotes()
{
    const QDateTime stored = storedWatermark();
    QList<PushRow> rows;
    for (LocalNote* note : StoreRows::fetchAll<LocalNote>(m_context.modelContext)) {
        const std::optional<QUuid> author = note->authorUserId();
        if ((author && *author != m_context.userId) || !isChanged(*note, stored)
            || !m_goalIds.contains(note->goalId()))
            continue;
        rows.append(PushStage::rowOf(*note, noteUploadRow(*note, m_context.userId)));
    }
    co_await upload(
        { QStringLiteral("goal_notes"), QStringLiteral("id"), QStringLiteral("[Sync][ERROR] Upsert notes:") },
        rows);
}

QCoro::Task<void> GoalPush::pushNotifications()
{
    const QDateTime stored = storedWatermark();
    QList<PushRow> rows;
    for (LocalGoalNotification* notification :
        StoreRows::fetchAll<LocalGoalNotification>(m_context.modelContext)) {
        // Another user's reminder of a shared goal is theirs: it never goes up
        // under this user's session.
        if (notification->userId() == m_context.userId && isChanged(*notification, stored))
            rows.append(PushStage::rowOf(*notification, notificationUploadRow(*notification)));
    }
    co_await upload({ QStringLiteral("goal_notifications"), QStringLiteral("id"),
                        QStringLiteral("[Sync][ERROR] Upsert notifications:") },
        rows);
}

QCoro::Task<void> GoalPush::pushGoalTags()
{
    QList<PushRow> rows;
    for (LocalGoalTag* link : StoreRows::fetchAll<LocalGoalTag>(m_context.modelContext)) {
        if (m_writableGoalIds.contains(link->goalId()))
            rows.append({ linkUploadRow(*link).toJson(), nullptr, link->createdAt().value_or(QDateTime()) });
    }
    co_await upload({ QStringLiteral("goal_tags"), QStringLiteral("goal_id,tag_id"),
                        QStringLiteral("[Sync][ERROR] Upsert goal_tags:") },
        rows);
}

QCoro::Task<void> GoalPush::pushGoalCategories()
{
    QList<PushRow> rows;
    for (LocalGoalCategory* link : StoreRows::fetchAll<LocalGoalCategory>(m_context.modelContext)) {
        if (m_writableGoalIds.contains(link->goalId()))
            rows.append(
                { catLinkUploadRow(*link).toJson(), nullptr, link->createdAt().value_or(QDateTime()) });
    }
    co_await upload({ QStringLiteral("goal_categories"), QStringLiteral("goal_id,category_id"),
                        QStringLiteral("[Sync][ERROR] Upsert goal_categories:") },
        rows);
}

QCoro::Task<void> GoalPush::pushParticipantProgress()
{
    const QDateTime stored = storedWatermark();
    QList<PushRow> rows;
    for (LocalParticipantProgress* progress :
        StoreRows::fetchAll<LocalParticipantProgress>(m_context.modelContext)) {
        if (progress->userId() == m_context.userId && isChanged(*progress, stored))
            rows.append(PushStage::rowOf(*progress, participantProgressUploadRow(*progress)));
    }
    co_await upload({ QStringLiteral("participant_progress"), QStringLiteral("goal_id,user_id,step_id"),
                        QStringLiteral("[Sync][ERROR] Upsert participant_progress:") },
        rows);
}

QCoro::Task<void> GoalPush::pushParticipantSettings()
{
    const QDateTime stored = storedWatermark();
    QList<PushRow> rows;
    for (LocalParticipantSettings* settings :
        StoreRows::fetchAll<LocalParticipantSettings>(m_context.modelContext)) {
        if (settings->userId() == m_context.userId && isChanged(*settings, stored)
            && m_goalIds.contains(settings->goalId()))
            rows.append(PushStage::rowOf(*settings, participantSettingsUploadRow(*settings)));
    }
    co_await upload({ QStringLiteral("participant_settings"), QStringLiteral("goal_id,user_id"),
                        QStringLiteral("[Sync][ERROR] Upsert participant_settings:") },
        rows);
}
