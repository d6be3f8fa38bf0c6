#pragma once

#include "RecordCoding.h"

// A row of "participant_progress": one participant's completion of a shared goal
// (no "step_id") or of one of its steps.
struct RemoteParticipantProgressDTO
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    std::optional<QUuid> stepId {};
    bool completed = false;
    std::optional<QDateTime> completedAt {};
    std::optional<QString> personalNotes {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        v("step_id", self.stepId);
        v("completed", self.completed);
        v("completed_at", self.completedAt);
        v("personal_notes", self.personalNotes);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<RemoteParticipantProgressDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteParticipantProgressDTO>(o);
    }
    bool operator==(const RemoteParticipantProgressDTO&) const = default;
};

// A row of "participant_settings": a participant's own values of a shared goal's
// planning columns. The two custom times stay text.
struct RemoteParticipantSettingsDTO
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    std::optional<qint64> priority {};
    std::optional<qint64> difficulty {};
    std::optional<QDateTime> startDate {};
    std::optional<QDateTime> targetDate {};
    std::optional<qint64> targetDurationValue {};
    std::optional<QString> targetDurationUnit {};
    std::optional<QString> targetDurationPer {};
    std::optional<QString> targetDurationCustomUnit {};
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
    std::optional<QString> timeOfDayType {};
    std::optional<QString> customStartTime {};
    std::optional<QString> customEndTime {};
    std::optional<QUuid> categoryId {};
    std::optional<QString> categoryName {};
    std::optional<qint64> manualRank {};
    std::optional<qint64> priorityRank {};
    std::optional<qint64> dueDateRank {};
    std::optional<bool> autoRescheduleEnabled {};
    std::optional<QString> autoRescheduleStrategy {};
    std::optional<bool> autoRescheduleOnMiss {};
    std::optional<qint64> autoRescheduleBufferDays {};
    std::optional<QDateTime> startedAt {};
    std::optional<QDateTime> completedAt {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("start_date", self.startDate);
        v("target_date", self.targetDate);
        v("target_duration_value", self.targetDurationValue);
        v("target_duration_unit", self.targetDurationUnit);
        v("target_duration_per", self.targetDurationPer);
        v("target_duration_custom_unit", self.targetDurationCustomUnit);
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
        v("time_of_day_type", self.timeOfDayType);
        v("custom_start_time", self.customStartTime);
        v("custom_end_time", self.customEndTime);
        v("category_id", self.categoryId);
        v("category_name", self.categoryName);
        v("manual_rank", self.manualRank);
        v("priority_rank", self.priorityRank);
        v("due_date_rank", self.dueDateRank);
        v("auto_reschedule_enabled", self.autoRescheduleEnabled);
        v("auto_reschedule_strategy", self.autoRescheduleStrategy);
        v("auto_reschedule_on_miss", self.autoRescheduleOnMiss);
        v("auto_reschedule_buffer_days", self.autoRescheduleBufferDays);
        v("started_at", self.startedAt);
        v("completed_at", self.completedAt);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<RemoteParticipantSettingsDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteParticipantSettingsDTO>(o);
    }
    bool operator==(const RemoteParticipantSettingsDTO&) const = default;
};

// A participant's progress as sent to "participant_progress".
struct ParticipantProgressUpload
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    std::optional<QUuid> stepId {};
    bool completed = false;
    std::optional<QDateTime> completedAt {};
    std::optional<QString> personalNotes {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        v("step_id", self.stepId);
        v("completed", self.completed);
        v("completed_at", self.completedAt);
        v("personal_notes", self.personalNotes);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ParticipantProgressUpload&) const = default;
};

// A participant's own goal values as sent to "participant_settings".
struct ParticipantSettingsUpload
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    std::optional<qint64> priority {};
    std::optional<qint64> difficulty {};
    std::optional<QDateTime> startDate {};
    std::optional<QDateTime> targetDate {};
    std::optional<qint64> targetDurationValue {};
    std::optional<QString> targetDurationUnit {};
    std::optional<QString> targetDurationPer {};
    std::optional<QString> targetDurationCustomUnit {};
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
    std::optional<QString> timeOfDayType {};
    std::optional<QString> customStartTime {};
    std::optional<QString> customEndTime {};
    std::optional<QUuid> categoryId {};
    std::optional<QString> categoryName {};
    std::optional<qint64> manualRank {};
    std::optional<qint64> priorityRank {};
    std::optional<qint64> dueDateRank {};
    std::optional<bool> autoRescheduleEnabled {};
    std::optional<QString> autoRescheduleStrategy {};
    std::optional<bool> autoRescheduleOnMiss {};
    std::optional<qint64> autoRescheduleBufferDays {};
    std::optional<QDateTime> startedAt {};
    std::optional<QDateTime> completedAt {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("start_date", self.startDate);
        v("target_date", self.targetDate);
        v("target_duration_value", self.targetDurationValue);
        v("target_duration_unit", self.targetDurationUnit);
        v("target_duration_per", self.targetDurationPer);
        v("target_duration_custom_unit", self.targetDurationCustomUnit);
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
        v("time_of_day_type", self.timeOfDayType);
        v("custom_start_time", self.customStartTime);
        v("custom_end_time", self.customEndTime);
        v("category_id", self.categoryId);
        v("category_name", self.categoryName);
        v("manual_rank", self.manualRank);
        v("priority_rank", self.priorityRank);
        v("due_date_rank", self.dueDateRank);
        v("auto_reschedule_enabled", self.autoRescheduleEnabled);
        v("auto_reschedule_strategy", self.autoRescheduleStrategy);
        v("auto_reschedule_on_miss", self.autoRescheduleOnMiss);
        v("auto_reschedule_buffer_days", self.autoRescheduleBufferDays);
        v("started_at", self.startedAt);
        v("completed_at", self.completedAt);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ParticipantSettingsUpload&) const = default;
};
