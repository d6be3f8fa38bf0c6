#pragma once

#include "GoalPlanColumns.h"
#include "RecordCoding.h"

// A row of "goals" as the pull reads it. Columns the pull does not select stay empty.
struct RemoteGoalDTO
{
    QUuid id {};
    QUuid userId {};
    QString title {};
    std::optional<QString> description {};
    std::optional<QString> status {};
    std::optional<QDateTime> startDate {};
    std::optional<QDateTime> targetDate {};
    std::optional<qint64> priority {};
    std::optional<qint64> difficulty {};
    std::optional<qint64> manualRank {};
    std::optional<qint64> priorityRank {};
    std::optional<qint64> dueDateRank {};
    std::optional<QUuid> categoryId {};
    std::optional<QDateTime> nextDueDay {};
    std::optional<QDateTime> deletedAt {};
    QDateTime updatedAt {};
    std::optional<qint64> targetDurationValue {};
    std::optional<QString> targetDurationUnit {};
    std::optional<QString> targetDurationPer {};
    std::optional<bool> repeatsEnabled {};
    std::optional<qint64> repeatsCount {};
    std::optional<QString> repeatsPer {};
    std::optional<QString> repeatsMode {};
    std::optional<QString> repeatsWeekdays {};
    std::optional<QString> repeatsMonthDays {};
    std::optional<QString> repeatsOrdinal {};
    std::optional<QString> repeatsDayType {};
    std::optional<QString> repeatsMonths {};
    std::optional<QString> repeatsEndType {};
    std::optional<QDateTime> repeatsEndDate {};
    std::optional<qint64> repeatsEndOccurrences {};
    std::optional<QUuid> seriesId {};
    std::optional<qint64> occurrenceIndex {};
    std::optional<QString> timeOfDayType {};
    std::optional<QString> customStartTime {};
    std::optional<QString> customEndTime {};
    std::optional<QString> blockTimes {};
    std::optional<QString> targetDurationCustomUnit {};
    std::optional<bool> autoRescheduleEnabled {};
    std::optional<QString> autoRescheduleStrategy {};
    std::optional<bool> autoRescheduleOnMiss {};
    std::optional<qint64> autoRescheduleBufferDays {};
    std::optional<QDateTime> startedAt {};
    std::optional<QDateTime> completedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("title", self.title);
        v("description", self.description);
        v("status", self.status);
        v("start_date", self.startDate);
        v("target_date", self.targetDate);
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("manual_rank", self.manualRank);
        v("priority_rank", self.priorityRank);
        v("due_date_rank", self.dueDateRank);
        v("category_id", self.categoryId);
        v("next_due_day", self.nextDueDay);
        v("deleted_at", self.deletedAt);
        v("updated_at", self.updatedAt);
        GoalPlanColumns::goalPlan(self, v);
    }

    static Result<RemoteGoalDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteGoalDTO>(o);
    }
    bool operator==(const RemoteGoalDTO&) const = default;
};

// A row of "goal_steps".
struct RemoteStepDTO
{
    QUuid id {};
    QUuid goalId {};
    QString title {};
    bool completed = false;
    std::optional<qint64> order {};
    std::optional<qint64> priority {};
    std::optional<QDateTime> dueDate {};
    std::optional<QDateTime> startDate {};
    std::optional<qint64> targetDurationValue {};
    std::optional<QString> targetDurationUnit {};
    std::optional<QString> timeOfDay {};
    QDateTime updatedAt {};
    std::optional<bool> pending {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("title", self.title);
        v("completed", self.completed);
        v("order", self.order);
        v("priority", self.priority);
        v("due_date", self.dueDate);
        v("start_date", self.startDate);
        v("target_duration_value", self.targetDurationValue);
        v("target_duration_unit", self.targetDurationUnit);
        v("time_of_day", self.timeOfDay);
        v("updated_at", self.updatedAt);
        v("pending", self.pending);
        v("deleted_at", self.deletedAt);
    }

    static Result<RemoteStepDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteStepDTO>(o);
    }
    bool operator==(const RemoteStepDTO&) const = default;
};
