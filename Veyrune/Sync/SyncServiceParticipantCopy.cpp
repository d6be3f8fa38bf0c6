#include "SyncService.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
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

LocalParticipantSettings* SyncService::getOrCreateParticipantSettings(
    QUuid goalId, std::optional<QUuid> userId)
{
    const std::optional<QUuid> user = userId ? userId : currentUserId();
    if (!user)
        return nullptr;

    FetchDescriptor<LocalParticipantSettings> stored;
    stored.predicate = Predicate::equal(QStringLiteral("goalId"), goalId)
        && Predicate::equal(QStringLiteral("userId"), *user);
    stored.fetchLimit = 1;
    if (auto found = m_context.fetch(stored); found && !found->isEmpty())
        return found->first();

    if (auto goal = m_context.fetchUnique<LocalGoal>(goalId); goal && *goal)
        return createFullParticipantCopy(**goal, *user);

    // The goal is not here yet: a bare record, pending like every new row, that
    // the next save stores.
    return m_context.create<LocalParticipantSettings>(QUuid::createUuid(), goalId, *user);
}

LocalParticipantSettings* SyncService::createFullParticipantCopy(LocalGoal& goal, QUuid userId)
{
    auto* settings = m_context.create<LocalParticipantSettings>(QUuid::createUuid(), goal.localId(), userId);
    copyPlanningValues(goal, *settings);
    settings->setPending(true);
    if (Result<void> saved = m_context.save(); !saved) {
        // The failed save rolled the context back, the new record with it.
        Log::line(u"[SyncService]", {},
            QStringLiteral("ERROR saving full participant copy: %1").arg(saved.error().message));
        return nullptr;
    }
    return settings;
}
