#pragma once

#include "RecordCoding.h"

// An application linked to an item and the window placement used when it is launched,
// the same columns in "goal_apps" and "habit_apps".
struct AppLaunchColumns
{
    QString app_name {};
    QString app_path {};
    std::optional<QString> bundle_identifier {};
    std::optional<QString> window_layout {};
    std::optional<qint64> target_monitor_index {};
    std::optional<double> custom_x {};
    std::optional<double> custom_y {};
    std::optional<double> custom_width {};
    std::optional<double> custom_height {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("app_name", self.app_name);
        v("app_path", self.app_path);
        v("bundle_identifier", self.bundle_identifier);
        v("window_layout", self.window_layout);
        v("target_monitor_index", self.target_monitor_index);
        v("custom_x", self.custom_x);
        v("custom_y", self.custom_y);
        v("custom_width", self.custom_width);
        v("custom_height", self.custom_height);
    }

    bool operator==(const AppLaunchColumns&) const = default;
};
