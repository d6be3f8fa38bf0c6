#pragma once

#include "RecordCoding.h"

// The columns of a "goal_steps" row that the pulled row and the upload share;
// the two differ only in how they hold "pending".
struct StepColumns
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
        v("deleted_at", self.deletedAt);
    }

    bool operator==(const StepColumns&) const = default;
};
