#pragma once

#include "GoalPlanColumns.h"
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

// The columns of "participant_settings" that a participant sets, as both the pulled row
// and the upload carry them; the two custom times stay text.
struct ParticipantSettingsColumns : RepeatRuleFields,
                                    TimeOfDayFields,
                                    AutoRescheduleFields,
                                    PlanProgressFields
{
    std::optional<qint64> priority {};
    std::optional<qint64> difficulty {};
    std::optional<QDateTime> startDate {};
    std::optional<QDateTime> targetDate {};
    std::optional<QUuid> categoryId {};
    std::optional<QString> categoryName {};
    std::optional<qint64> manualRank {};
    std::optional<qint64> priorityRank {};
    std::optional<qint64> dueDateRank {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("start_date", self.startDate);
        v("target_date", self.targetDate);
        v("target_duration_value", self.targetDurationValue);
        v("target_duration_unit", self.targetDurationUnit);
        v("target_duration_per", self.targetDurationPer);
        v("target_duration_custom_unit", self.targetDurationCustomUnit);
        RepeatRuleFields::visit(self, v);
        TimeOfDayFields::visit(self, v);
        v("category_id", self.categoryId);
        v("category_name", self.categoryName);
        v("manual_rank", self.manualRank);
        v("priority_rank", self.priorityRank);
        v("due_date_rank", self.dueDateRank);
        AutoRescheduleFields::visit(self, v);
        v("started_at", self.startedAt);
        v("completed_at", self.completedAt);
    }

    bool operator==(const ParticipantSettingsColumns&) const = default;
};

// A row of "participant_settings": a participant's own values of a shared goal's
// planning columns.
struct RemoteParticipantSettingsDTO : ParticipantSettingsColumns
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        ParticipantSettingsColumns::visit(self, v);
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
struct ParticipantSettingsUpload : ParticipantSettingsColumns
{
    QUuid id {};
    QUuid goalId {};
    QUuid userId {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("user_id", self.userId);
        ParticipantSettingsColumns::visit(self, v);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ParticipantSettingsUpload&) const = default;
};

// A row of "participant_habit_settings": a participant's own values of a habit
// shared with them, the same as pulled and as sent (an upload's "deleted_at"
// is always empty: the row leaves with its habit).
struct ParticipantHabitSettingsRow
{
    QUuid id {};
    QUuid habitId {};
    QUuid userId {};
    std::optional<qint64> priority {};
    std::optional<qint64> difficulty {};
    std::optional<QDateTime> startDate {};
    std::optional<qint64> targetValue {};
    std::optional<QString> targetUnit {};
    std::optional<QString> targetPer {};
    std::optional<QString> targetCustomUnit {};
    std::optional<QUuid> categoryId {};
    std::optional<QString> categoryName {};
    std::optional<qint64> manualRank {};
    std::optional<QDateTime> pausedAt {};
    std::optional<QString> pausedReason {};
    std::optional<QDateTime> pausedUntil {};
    std::optional<QString> shortcutName {};
    bool shortcutEnabled = false;
    QDateTime createdAt {};
    QDateTime updatedAt {};
    std::optional<QDateTime> deletedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("habit_id", self.habitId);
        v("user_id", self.userId);
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("start_date", self.startDate);
        v("target_value", self.targetValue);
        v("target_unit", self.targetUnit);
        v("target_per", self.targetPer);
        v("target_custom_unit", self.targetCustomUnit);
        v("category_id", self.categoryId);
        v("category_name", self.categoryName);
        v("manual_rank", self.manualRank);
        v("paused_at", self.pausedAt);
        v("paused_reason", self.pausedReason);
        v("paused_until", self.pausedUntil);
        v("shortcut_name", self.shortcutName);
        v("shortcut_enabled", self.shortcutEnabled);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
    }

    static Result<ParticipantHabitSettingsRow> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<ParticipantHabitSettingsRow>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ParticipantHabitSettingsRow&) const = default;
};
