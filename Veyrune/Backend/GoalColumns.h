#pragma once

#include "GoalPlanColumns.h"
#include "RecordCoding.h"

// The columns of a "goals" row, the same as pulled and as sent. "custom_start_time"
// and "custom_end_time" are "HH:mm:ss" text; "block_times" is the text of a JSON
// array of UTC date-times.
struct GoalColumns : RepeatRuleFields, TimeOfDayFields, AutoRescheduleFields, PlanProgressFields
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
    std::optional<QUuid> seriesId {};
    std::optional<qint64> occurrenceIndex {};
    // The IANA id of the zone the series was made in; none: floating.
    std::optional<QString> repeatsTimeZone {};
    std::optional<QString> blockTimes {};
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
        v("target_duration_value", self.targetDurationValue);
        v("target_duration_unit", self.targetDurationUnit);
        v("target_duration_per", self.targetDurationPer);
        RepeatRuleFields::visit(self, v);
        v("series_id", self.seriesId);
        v("occurrence_index", self.occurrenceIndex);
        v("repeats_time_zone", self.repeatsTimeZone);
        TimeOfDayFields::visit(self, v);
        v("block_times", self.blockTimes);
        v("target_duration_custom_unit", self.targetDurationCustomUnit);
        AutoRescheduleFields::visit(self, v);
        v("started_at", self.startedAt);
        v("completed_at", self.completedAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    bool operator==(const GoalColumns&) const = default;
};
