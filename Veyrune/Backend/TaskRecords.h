#pragma once

#include "GoalPlanColumns.h"
#include "ItemChildRecords.h"

// The columns of a "tasks" row, the same as pulled and as sent.
// "custom_start_time" and "custom_end_time" are "HH:mm:ss" text; "block_times"
// is the text of a JSON array of UTC date-times. The task's plan (its dates,
// category, list ranks and repeat rule) travels with it, as a goal's does, so
// a task moved or rescheduled on one device moves on the others.
struct TaskColumns : RepeatRuleFields, TimeOfDayFields, PlanProgressFields
{
    QUuid id {};
    // The owner, also when a partner sends a task shared with them.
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
    std::optional<QString> categoryName {};
    std::optional<QString> blockTimes {};
    // The series of a recurring task and this task's place in it, so that every
    // device derives the same id for the next occurrence.
    std::optional<QUuid> seriesId {};
    std::optional<qint64> occurrenceIndex {};
    // The IANA id of the zone the series was made in; none: floating.
    std::optional<QString> repeatsTimeZone {};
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
        v("start_date", self.startDate);
        v("target_date", self.targetDate);
        v("priority", self.priority);
        v("difficulty", self.difficulty);
        v("manual_rank", self.manualRank);
        v("priority_rank", self.priorityRank);
        v("due_date_rank", self.dueDateRank);
        v("category_id", self.categoryId);
        v("category_name", self.categoryName);
        RepeatRuleFields::visit(self, v);
        v("started_at", self.startedAt);
        v("completed_at", self.completedAt);
        v("updated_at", self.updatedAt);
        v("deleted_at", self.deletedAt);
        v("target_duration_value", self.targetDurationValue);
        v("target_duration_unit", self.targetDurationUnit);
        v("target_duration_per", self.targetDurationPer);
        v("target_duration_custom_unit", self.targetDurationCustomUnit);
        TimeOfDayFields::visit(self, v);
        v("block_times", self.blockTimes);
        v("series_id", self.seriesId);
        v("occurrence_index", self.occurrenceIndex);
        v("repeats_time_zone", self.repeatsTimeZone);
    }

    bool operator==(const TaskColumns&) const = default;
};

// A "tasks" row as the pull reads it.
struct RemoteTaskDTO : TaskColumns
{
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        TaskColumns::visit(self, v);
        v("created_at", self.createdAt);
    }

    static Result<RemoteTaskDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteTaskDTO>(o);
    }
    bool operator==(const RemoteTaskDTO&) const = default;
};

// A task as sent to "tasks". "created_at" stays the server's.
struct TaskUpload : TaskColumns
{
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TaskUpload&) const = default;
};

// The signed-in user's role on a task shared with them, from
// "v_task_partners_detailed"; a link without a role still lists the task.
struct PartnerTaskRoleRow
{
    QUuid taskId {};
    std::optional<QString> role {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("task_id", self.taskId);
        v("role", self.role);
    }

    static Result<PartnerTaskRoleRow> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<PartnerTaskRoleRow>(o);
    }
    bool operator==(const PartnerTaskRoleRow&) const = default;
};

using RemoteTaskStepDTO = ItemStepRow<ItemKey::task>;
using TaskStepUpload = ItemStepRow<ItemKey::task>;
using RemoteTaskNoteDTO = ItemNoteRow<ItemKey::task>;
using TaskNoteUpload = ItemNoteRow<ItemKey::task>;
using RemoteTaskNotificationDTO = ItemNotificationRow<ItemKey::task>;
using TaskNotificationUpload = ItemNotificationRow<ItemKey::task>;
