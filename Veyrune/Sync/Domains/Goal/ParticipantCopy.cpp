#include "ParticipantCopy.h"

#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

void copyPlanningValues(const LocalGoal& goal, LocalParticipantSettings& settings)
{
    settings.setTitle(goal.title());
    settings.setDesc(goal.desc());
    settings.setStatus(goal.status());
    settings.setSeriesId(goal.seriesId());
    settings.setOccurrenceIndex(goal.occurrenceIndex());
    settings.setNextDueDay(goal.nextDueDay());
    settings.setPriority(goal.priority());
    settings.setDifficulty(goal.difficulty());
    settings.setStartDate(goal.startDate());
    settings.setTargetDate(goal.targetDate());
    settings.setTargetDurationValue(goal.targetDurationValue());
    settings.setTargetDurationUnit(goal.targetDurationUnit());
    settings.setTargetDurationPer(goal.targetDurationPer());
    settings.setTargetDurationCustomUnit(goal.targetDurationCustomUnit());
    settings.setRepeatsEnabled(goal.repeatsEnabled());
    settings.setRepeatsCount(goal.repeatsCount());
    settings.setRepeatsPer(goal.repeatsPer());
    settings.setRepeatsMode(goal.repeatsMode());
    settings.setRepeatsWeekdays(goal.repeatsWeekdays());
    settings.setTimeOfDayType(goal.timeOfDayType());
    settings.setCustomStartTime(goal.customStartTime());
    settings.setCustomEndTime(goal.customEndTime());
    settings.setCategoryId(goal.categoryId());
    settings.setCategoryName(goal.categoryName());
    settings.setManualRank(goal.manualRank());
    settings.setPriorityRank(goal.priorityRank());
    settings.setDueDateRank(goal.dueDateRank());
}

} // namespace

LocalParticipantSettings* ParticipantCopy::find(ModelContext& store, const QUuid& goalId, const QUuid& userId)
{
    if (userId.isNull())
        return nullptr;
    FetchDescriptor<LocalParticipantSettings> descriptor;
    descriptor.predicate = Predicate::equal(QStringLiteral("goalId"), QVariant::fromValue(goalId))
        && Predicate::equal(QStringLiteral("userId"), QVariant::fromValue(userId));
    descriptor.fetchLimit = 1;
    const Result<QList<LocalParticipantSettings*>> found = store.fetch(descriptor);
    return found && !found->isEmpty() ? found->front() : nullptr;
}

LocalParticipantSettings* ParticipantCopy::getOrCreate(QUuid goalId, std::optional<QUuid> userId)
{
    const std::optional<QUuid> user = userId ? userId : m_client.auth().currentUserId();
    if (!user)
        return nullptr;
    if (LocalParticipantSettings* stored = find(m_store, goalId, *user))
        return stored;
    if (auto goal = m_store.fetchUnique<LocalGoal>(goalId); goal && *goal)
        return createFullCopy(**goal, *user);
    // The goal is not here yet: a bare record, pending like every new row, that
    // the next save stores.
    return m_store.create<LocalParticipantSettings>(QUuid::createUuid(), goalId, *user);
}

LocalParticipantSettings* ParticipantCopy::createFullCopy(LocalGoal& goal, QUuid userId)
{
    auto* settings = m_store.create<LocalParticipantSettings>(QUuid::createUuid(), goal.localId(), userId);
    copyPlanningValues(goal, *settings);
    settings->setPending(true);
    if (Result<void> saved = m_store.save(); !saved) {
        // The failed save rolled the store back, the new record with it.
        Log::line(u"[SyncService]", {},
            QStringLiteral("ERROR saving full participant copy: %1").arg(saved.error().message));
        return nullptr;
    }
    return settings;
}

void ParticipantCopy::save(QUuid goalId)
{
    LocalParticipantSettings* settings = getOrCreate(goalId);
    if (!settings)
        return;
    settings->setUpdatedAt(Clock::now());
    settings->setPending(true);
    const Result<void> saved = m_store.save();
    if (!saved)
        Log::write(
            QStringLiteral("[SyncService] ERROR saving participant settings: ") + saved.error().message);
}
