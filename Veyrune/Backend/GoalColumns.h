#pragma once

#include "GoalPlanColumns.h"
#include "RecordCoding.h"

// The columns of a "goals" row, the same as pulled and as sent. "custom_start_time"
// and "custom_end_time" are "HH:mm:ss" text; "block_times" is the text of a JSON
// array of UTC date-times.
struct GoalColumns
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
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("title", self.title);
        v("description", self.description);
        v("status", self.status);
        v("category_id", self.categoryId);
        v("start_date", self.startDate);
        v("target_date", self.targetDate);
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("manual_rank", self.manualRank);
        v("priority_rank", self.priorityRank);
        v("due_date_rank", self.dueDateRank);
        GoalPlanColumns::goalPlan(self, v);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    bool operator==(const GoalColumns&) const = default;
};
