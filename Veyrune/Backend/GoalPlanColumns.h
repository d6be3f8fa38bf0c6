#pragma once

#include "RecordCoding.h"

// The planning columns that "goals" and "participant_settings" share, under the
// same keys in both: each group is declared once here and both records derive
// from it, so the rows of the two tables cannot drift apart.

struct RepeatRuleFields
{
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

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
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

    bool operator==(const RepeatRuleFields&) const = default;
};

// "custom_start_time" and "custom_end_time" are "HH:mm:ss" text.
struct TimeOfDayFields
{
    std::optional<QString> timeOfDayType {};
    std::optional<QString> customStartTime {};
    std::optional<QString> customEndTime {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("time_of_day_type", self.timeOfDayType);
        v("custom_start_time", self.customStartTime);
        v("custom_end_time", self.customEndTime);
    }

    bool operator==(const TimeOfDayFields&) const = default;
};

struct AutoRescheduleFields
{
    std::optional<bool> autoRescheduleEnabled {};
    std::optional<QString> autoRescheduleStrategy {};
    std::optional<bool> autoRescheduleOnMiss {};
    std::optional<qint64> autoRescheduleBufferDays {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("auto_reschedule_enabled", self.autoRescheduleEnabled);
        v("auto_reschedule_strategy", self.autoRescheduleStrategy);
        v("auto_reschedule_on_miss", self.autoRescheduleOnMiss);
        v("auto_reschedule_buffer_days", self.autoRescheduleBufferDays);
    }

    bool operator==(const AutoRescheduleFields&) const = default;
};

// The target duration and the start and completion times, the same in both tables.
struct PlanProgressFields
{
    std::optional<qint64> targetDurationValue {};
    std::optional<QString> targetDurationUnit {};
    std::optional<QString> targetDurationPer {};
    std::optional<QString> targetDurationCustomUnit {};
    std::optional<QDateTime> startedAt {};
    std::optional<QDateTime> completedAt {};

    bool operator==(const PlanProgressFields&) const = default;
};
