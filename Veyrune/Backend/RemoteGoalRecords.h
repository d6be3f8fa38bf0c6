#pragma once

#include "GoalColumns.h"
#include "StepColumns.h"

// A row of "goals" as the pull reads it. Columns the pull does not select stay empty.
struct RemoteGoalDTO : GoalColumns
{
    std::optional<QDateTime> nextDueDay {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        GoalColumns::visit(self, v);
        v("next_due_day", self.nextDueDay);
    }

    static Result<RemoteGoalDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteGoalDTO>(o);
    }
    bool operator==(const RemoteGoalDTO&) const = default;
};

// A row of "goal_steps".
struct RemoteStepDTO : StepColumns
{
    std::optional<bool> pending {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        StepColumns::visit(self, v);
        v("pending", self.pending);
    }

    static Result<RemoteStepDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteStepDTO>(o);
    }
    bool operator==(const RemoteStepDTO&) const = default;
};
