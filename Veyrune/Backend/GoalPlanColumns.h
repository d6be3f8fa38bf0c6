#pragma once

// The planning columns that "goals" and "participant_settings" share, under the same
// keys in both. A record's `visit` calls these where the columns stand in its own
// list, so the keys are spelled once and the rows of both tables cannot drift apart.
namespace GoalPlanColumns {

template <typename Self, typename Visitor>
void repeatRule(Self& self, Visitor& v)
{
    v("repeats_enabled", self.repeatsEnabled);
    v("repeats_count", self.repeatsCount);
    v("repeats_per", self.repeatsPer);
    v("repeats_mode", self.repeatsMode);
    v("repeats_weekdays", self.repeatsWeekdays);
    v("repeats_month_days", self.repeatsMonthDays);
    v("repeats_ordinal", self.repeatsOrdinal);
    v("repeats_day_type", self.repeatsDayType);
    v("repeats_months", self.repeatsMonths);
    v("repeats_end_type", self.repeatsEndType);
    v("repeats_end_date", self.repeatsEndDate);
    v("repeats_end_occurrences", self.repeatsEndOccurrences);
}

template <typename Self, typename Visitor>
void autoReschedule(Self& self, Visitor& v)
{
    v("auto_reschedule_enabled", self.autoRescheduleEnabled);
    v("auto_reschedule_strategy", self.autoRescheduleStrategy);
    v("auto_reschedule_on_miss", self.autoRescheduleOnMiss);
    v("auto_reschedule_buffer_days", self.autoRescheduleBufferDays);
}

template <typename Self, typename Visitor>
void timeOfDay(Self& self, Visitor& v)
{
    v("time_of_day_type", self.timeOfDayType);
    v("custom_start_time", self.customStartTime);
    v("custom_end_time", self.customEndTime);
}

// The run of a goal row from "target_duration_value" to "completed_at", the same in
// the pulled row and in the upload.
template <typename Self, typename Visitor>
void goalPlan(Self& self, Visitor& v)
{
    v("target_duration_value", self.targetDurationValue);
    v("target_duration_unit", self.targetDurationUnit);
    v("target_duration_per", self.targetDurationPer);
    repeatRule(self, v);
    v("series_id", self.seriesId);
    v("occurrence_index", self.occurrenceIndex);
    timeOfDay(self, v);
    v("block_times", self.blockTimes);
    v("target_duration_custom_unit", self.targetDurationCustomUnit);
    autoReschedule(self, v);
    v("started_at", self.startedAt);
    v("completed_at", self.completedAt);
}

} // namespace GoalPlanColumns
