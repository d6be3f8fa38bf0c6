#pragma once

#include "AppLaunchColumns.h"
#include "RecordCoding.h"

// An application linked to a goal, with the window placement used when the goal's
// applications are launched; one row of "goal_apps".
struct GoalAppRefDTO : AppLaunchColumns
{
    QUuid id {};
    QUuid goal_id {};
    QUuid user_id {};
    QDateTime created_at {};
    QDateTime updated_at {};
    std::optional<QDateTime> deleted_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goal_id);
        v("user_id", self.user_id);
        AppLaunchColumns::visit(self, v);
        v("created_at", self.created_at);
        v("updated_at", self.updated_at);
        v("deleted_at", self.deleted_at);
    }

    static Result<GoalAppRefDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<GoalAppRefDTO>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const GoalAppRefDTO&) const = default;
};

// The same for a habit; one row of "habit_apps", which has no owner column.
struct HabitAppDTO : AppLaunchColumns
{
    QUuid id {};
    QUuid habit_id {};
    QDateTime created_at {};
    QDateTime updated_at {};
    std::optional<QDateTime> deleted_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("habit_id", self.habit_id);
        AppLaunchColumns::visit(self, v);
        v("created_at", self.created_at);
        v("updated_at", self.updated_at);
        v("deleted_at", self.deleted_at);
    }

    static Result<HabitAppDTO> fromJson(const QJsonObject& o) { return RecordCoding::decode<HabitAppDTO>(o); }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const HabitAppDTO&) const = default;
};
