#include "GoalOccurrences.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/OccurrenceId.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/StoreRows.h"

namespace {

QDateTime shiftedOrSame(const QDateTime& date, const RepeatDraft& rule)
{
    const QDateTime shifted = Duration::shifted(date, rule.count, rule.per);
    return shifted.isValid() ? shifted : date;
}

void copyPlan(const LocalGoal& from, LocalGoal& to)
{
    to.setPriority(from.priority());
    to.setManualRank(from.manualRank());
    to.setPriorityRank(from.priorityRank());
    to.setDueDateRank(from.dueDateRank());
    to.setTargetDurationValue(from.targetDurationValue());
    to.setTargetDurationUnit(from.targetDurationUnit());
    to.setTargetDurationPer(from.targetDurationPer());
    to.setTargetDurationCustomUnit(from.targetDurationCustomUnit());
    RecurrenceFields rule = RecurrenceFields::of(from);
    rule.mode.reset();
    rule.storeInto(to);
}

void copySteps(ModelContext& context, const LocalGoal& from, LocalGoal& to, const RepeatDraft& rule)
{
    QList<LocalStep*> copies;
    for (const LocalStep* step : from.steps()) {
        auto* copy
            = context.create<LocalStep>(QUuid::createUuid(), to.localId(), step->title(), step->order());
        copy->setCompleted(false);
        copy->setPriority(step->priority());
        copy->setTimeOfDay(step->timeOfDay());
        if (const auto due = step->dueDate())
            copy->setDueDate(shiftedOrSame(*due, rule));
        copy->setUpdatedAt(Clock::now());
        copies.append(copy);
    }
    to.setSteps(copies);
}

void copyLinks(ModelContext& context, const QUuid& from, const QUuid& to)
{
    const QDateTime now = Clock::now();
    for (const LocalGoalTag* link :
        StoreRows::where<LocalGoalTag>(context, Predicate::equal(QStringLiteral("goalId"), from)))
        context.create<LocalGoalTag>(to, link->tagId(), now);
    for (const LocalGoalCategory* link :
        StoreRows::where<LocalGoalCategory>(context, Predicate::equal(QStringLiteral("goalId"), from)))
        context.create<LocalGoalCategory>(to, link->categoryId(), now);
}

int copyBlocks(ModelContext& context, const LocalGoal& from, LocalGoal& to, const RepeatDraft& rule)
{
    const auto blocks = StoreRows::where<LocalTimeBlock>(
        context, Predicate::equal(QStringLiteral("entityId"), from.localId()));
    QList<LocalTimeBlock*> copies;
    for (const LocalTimeBlock* block : blocks)
        copies.append(
            context.create<LocalTimeBlock>(QUuid::createUuid(), to.localId(), QStringLiteral("goal"),
                shiftedOrSame(block->startDate(), rule), shiftedOrSame(block->endDate(), rule),
                int(block->blockIndex()), int(block->totalBlocks()), Clock::now(), true));
    to.setTimeBlocks(copies);
    return int(copies.size());
}

} // namespace

namespace GoalOccurrences {

std::optional<Next> next(const LocalGoal& goal, const RepeatDraft& rule)
{
    if (!rule.enabled || rule.count < 1)
        return std::nullopt;
    const qint64 current = goal.occurrenceIndex().value_or(0);
    const QDateTime base = goal.startDate().value_or(goal.targetDate().value_or(Clock::now()));
    const QDateTime start = shiftedOrSame(base, rule);
    // The series ends with the last occurrence that starts on its end date.
    if (rule.endType == RecurrenceEndType::on_date && rule.endDate && start > *rule.endDate)
        return std::nullopt;
    if (rule.endType == RecurrenceEndType::after_occurrences && goal.repeatsEndOccurrences()
        && current >= *goal.repeatsEndOccurrences() - 1)
        return std::nullopt;
    return Next { start, current + 1, current };
}

void ensureSeries(LocalGoal& goal)
{
    if (goal.seriesId())
        return;
    goal.setSeriesId(QUuid::createUuid());
    if (!goal.occurrenceIndex())
        goal.setOccurrenceIndex(0);
    goal.setUpdatedAt(Clock::now());
    goal.setPending(true);
}

LocalGoal* create(ModelContext& context, LocalGoal& goal, const RepeatDraft& rule, const Next& next)
{
    if (goal.repeatsEnabled() == true) {
        if (!goal.repeatsCount())
            goal.setRepeatsCount(rule.count);
        if (!goal.repeatsPer())
            goal.setRepeatsPer(Duration::rawValue(rule.per));
    }
    ensureSeries(goal);
    if (!goal.occurrenceIndex())
        goal.setOccurrenceIndex(next.current);
    const QUuid series = *goal.seriesId();
    const QUuid id = OccurrenceId::of(series, next.index);
    const Predicate samePlace = Predicate::equal(QStringLiteral("seriesId"), series)
        && Predicate::equal(QStringLiteral("occurrenceIndex"), next.index);
    FetchDescriptor<LocalGoal> place;
    place.predicate = samePlace;
    auto taken = context.fetchCount(place);
    auto existing = context.fetchUnique<LocalGoal>(id);
    if (!taken || *taken > 0 || !existing || *existing) {
        Log::line(u"[GoalDetail]", Log::Marker::Nothing,
            QStringLiteral("Occurrence %1 of '%2' exists already").arg(next.index).arg(goal.title()));
        return nullptr;
    }

    auto* made = context.create<LocalGoal>(id, goal.title(), goal.desc());
    copyPlan(goal, *made);
    made->setTargetDate(next.start);
    made->setStatus(QStringLiteral("todo"));
    made->setSeriesId(series);
    made->setOccurrenceIndex(next.index);
    made->setPending(true);
    made->setUpdatedAt(Clock::now());
    copySteps(context, goal, *made, rule);
    copyLinks(context, goal.localId(), id);
    if (const int blocks = copyBlocks(context, goal, *made, rule); blocks > 0)
        Log::write(QStringLiteral("[GoalDetail] Duplicated %1 time blocks for next occurrence of '%2'")
                       .arg(blocks)
                       .arg(goal.title()));
    return made;
}

} // namespace GoalOccurrences
