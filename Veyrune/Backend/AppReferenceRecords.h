#pragma once

#include "RecordCoding.h"

// An application linked to a goal, with the window placement used when the goal's
// applications are launched; one row of "goal_apps".
struct GoalAppRefDTO
{
    QUuid id {};
    QUuid goal_id {};
    QUuid user_id {};
    QString app_name {};
    QString app_path {};
    std::optional<QString> bundle_identifier {};
    std::optional<QString> window_layout {};
    std::optional<qint64> target_monitor_index {};
    std::optional<double> custom_x {};
    std::optional<double> custom_y {};
    std::optional<double> custom_width {};
    std::optional<double> custom_height {};
    QDateTime created_at {};
    QDateTime updated_at {};
    std::optional<QDateTime> deleted_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goal_id);
        v("user_id", self.user_id);
        v("app_name", self.app_name);
        v("app_path", self.app_path);
        v("bundle_identifier", self.bundle_identifier);
        v("window_layout", self.window_layout);
        v("target_monitor_index", self.target_monitor_index);
        v("custom_x", self.custom_x);
        v("custom_y", self.custom_y);
        v("custom_width", self.custom_width);
        v("custom_height", self.custom_height);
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
struct HabitAppDTO
{
    QUuid id {};
    QUuid habit_id {};
    QString app_name {};
    QString app_path {};
    std::optional<QString> bundle_identifier {};
    std::optional<QString> window_layout {};
    std::optional<qint64> target_monitor_index {};
    std::optional<double> custom_x {};
    std::optional<double> custom_y {};
    std::optional<double> custom_width {};
    std::optional<double> custom_height {};
    QDateTime created_at {};
    QDateTime updated_at {};
    std::optional<QDateTime> deleted_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("habit_id", self.habit_id);
        v("app_name", self.app_name);
        v("app_path", self.app_path);
        v("bundle_identifier", self.bundle_identifier);
        v("window_layout", self.window_layout);
        v("target_monitor_index", self.target_monitor_index);
        v("custom_x", self.custom_x);
        v("custom_y", self.custom_y);
        v("custom_width", self.custom_width);
        v("custom_height", self.custom_height);
        v("created_at", self.created_at);
        v("updated_at", self.updated_at);
        v("deleted_at", self.deleted_at);
    }

    static Result<HabitAppDTO> fromJson(const QJsonObject& o) { return RecordCoding::decode<HabitAppDTO>(o); }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const HabitAppDTO&) const = default;
};
