#pragma once

#include "RecordCoding.h"

#include <QStringList>

// The profile preferences mirrored between devices, read from the signed-in user's
// "users" row. Every column may be empty; what an empty one means is the reader's call.
// The four "..._background_colors" columns hold a colour list as JSON text.
struct UserRow
{
    std::optional<bool> showTasks {};
    std::optional<bool> showGoals {};
    std::optional<bool> showEvents {};
    std::optional<bool> showAppointments {};
    std::optional<bool> showOdysseys {};
    std::optional<bool> showTimeStats {};
    std::optional<bool> showCharts {};
    std::optional<bool> showPomodoroStats {};
    std::optional<bool> showProductivityInsights {};
    std::optional<bool> showSessionsList {};
    std::optional<bool> showExportOptions {};
    std::optional<QString> defaultChartTimeRange {};
    std::optional<QString> defaultChartType {};
    std::optional<bool> showGoalHeader {};
    std::optional<bool> showGoalDescription {};
    std::optional<bool> showGoalStatus {};
    std::optional<bool> showGoalPriority {};
    std::optional<bool> showGoalDifficulty {};
    std::optional<bool> showGoalStartDate {};
    std::optional<bool> showGoalTargetDate {};
    std::optional<bool> showGoalTimeOfDay {};
    std::optional<bool> showGoalTargetDuration {};
    std::optional<bool> showGoalRepeats {};
    std::optional<bool> showGoalNotifications {};
    std::optional<bool> showGoalCategories {};
    std::optional<bool> showGoalTags {};
    std::optional<bool> showGoalAccountability {};
    std::optional<bool> showGoalSteps {};
    std::optional<bool> showGoalApps {};
    std::optional<bool> enableNaturalLanguageInput {};
    std::optional<bool> enableAudioReminders {};
    std::optional<bool> enableVocalReminders {};
    std::optional<bool> usePomodoroTimer {};
    std::optional<qint64> pomodoroWorkDuration {};
    std::optional<qint64> pomodoroBreakDuration {};
    std::optional<bool> pomodoroToastEnabled {};
    std::optional<QString> pomodoroToastBgColor {};
    std::optional<QString> pomodoroToastTextColor {};
    std::optional<QString> pomodoroToastPosition {};
    std::optional<QString> pomodoroToastSize {};
    std::optional<QString> pomodoroToastTextSize {};
    std::optional<QString> theme {};
    std::optional<QString> sidebarBackgroundColors {};
    std::optional<QString> sidebarBackgroundImageUrl {};
    std::optional<double> sidebarBackgroundImageOpacity {};
    std::optional<QString> detailPaneBackgroundColors {};
    std::optional<QString> detailPaneBackgroundImageUrl {};
    std::optional<double> detailPaneBackgroundImageOpacity {};
    std::optional<QString> calendarLeftPanelBackgroundColors {};
    std::optional<QString> calendarLeftPanelBackgroundImageUrl {};
    std::optional<double> calendarLeftPanelBackgroundImageOpacity {};
    std::optional<QString> calendarRightPanelBackgroundColors {};
    std::optional<QString> calendarRightPanelBackgroundImageUrl {};
    std::optional<double> calendarRightPanelBackgroundImageOpacity {};
    std::optional<QString> defaultDashboard {};
    std::optional<QString> defaultCalendarView {};
    std::optional<bool> autoUpdateEnabled {};
    std::optional<bool> autoUpdateDownloadAutomatically {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("show_tasks", self.showTasks);
        v("show_goals", self.showGoals);
        v("show_events", self.showEvents);
        v("show_appointments", self.showAppointments);
        v("show_odysseys", self.showOdysseys);
        v("show_time_stats", self.showTimeStats);
        v("show_charts", self.showCharts);
        v("show_pomodoro_stats", self.showPomodoroStats);
        v("show_productivity_insights", self.showProductivityInsights);
        v("show_sessions_list", self.showSessionsList);
        v("show_export_options", self.showExportOptions);
        v("default_chart_time_range", self.defaultChartTimeRange);
        v("default_chart_type", self.defaultChartType);
        v("show_goal_header", self.showGoalHeader);
        v("show_goal_description", self.showGoalDescription);
        v("show_goal_status", self.showGoalStatus);
        v("show_goal_priority", self.showGoalPriority);
        v("show_goal_difficulty", self.showGoalDifficulty);
        v("show_goal_start_date", self.showGoalStartDate);
        v("show_goal_target_date", self.showGoalTargetDate);
        v("show_goal_time_of_day", self.showGoalTimeOfDay);
        v("show_goal_target_duration", self.showGoalTargetDuration);
        v("show_goal_repeats", self.showGoalRepeats);
        v("show_goal_notifications", self.showGoalNotifications);
        v("show_goal_categories", self.showGoalCategories);
        v("show_goal_tags", self.showGoalTags);
        v("show_goal_accountability", self.showGoalAccountability);
        v("show_goal_steps", self.showGoalSteps);
        v("show_goal_apps", self.showGoalApps);
        v("enable_natural_language_input", self.enableNaturalLanguageInput);
        v("enable_audio_reminders", self.enableAudioReminders);
        v("enable_vocal_reminders", self.enableVocalReminders);
        v("use_pomodoro_timer", self.usePomodoroTimer);
        v("pomodoro_work_duration", self.pomodoroWorkDuration);
        v("pomodoro_break_duration", self.pomodoroBreakDuration);
        v("pomodoro_toast_enabled", self.pomodoroToastEnabled);
        v("pomodoro_toast_bg_color", self.pomodoroToastBgColor);
        v("pomodoro_toast_text_color", self.pomodoroToastTextColor);
        v("pomodoro_toast_position", self.pomodoroToastPosition);
        v("pomodoro_toast_size", self.pomodoroToastSize);
        v("pomodoro_toast_text_size", self.pomodoroToastTextSize);
        v("theme", self.theme);
        v("sidebar_background_colors", self.sidebarBackgroundColors);
        v("sidebar_background_image_url", self.sidebarBackgroundImageUrl);
        v("sidebar_background_image_opacity", self.sidebarBackgroundImageOpacity);
        v("detail_pane_background_colors", self.detailPaneBackgroundColors);
        v("detail_pane_background_image_url", self.detailPaneBackgroundImageUrl);
        v("detail_pane_background_image_opacity", self.detailPaneBackgroundImageOpacity);
        v("calendar_left_panel_background_colors", self.calendarLeftPanelBackgroundColors);
        v("calendar_left_panel_background_image_url", self.calendarLeftPanelBackgroundImageUrl);
        v("calendar_left_panel_background_image_opacity", self.calendarLeftPanelBackgroundImageOpacity);
        v("calendar_right_panel_background_colors", self.calendarRightPanelBackgroundColors);
        v("calendar_right_panel_background_image_url", self.calendarRightPanelBackgroundImageUrl);
        v("calendar_right_panel_background_image_opacity", self.calendarRightPanelBackgroundImageOpacity);
        v("default_dashboard", self.defaultDashboard);
        v("default_calendar_view", self.defaultCalendarView);
        v("auto_update_enabled", self.autoUpdateEnabled);
        v("auto_update_download_automatically", self.autoUpdateDownloadAutomatically);
    }

    static Result<UserRow> fromJson(const QJsonObject& o) { return RecordCoding::decode<UserRow>(o); }
    bool operator==(const UserRow&) const = default;
};

// The body of an update of the signed-in user's "users" row: "id" and exactly
// the columns it names, each with its value in `values` or null when that is
// empty (so a cleared picture reaches the server as null). Columns it does
// not name keep their values on the server.
struct UserUpdatePayload
{
    QUuid id {};
    UserRow values {};
    QStringList columns {};

    QJsonObject toJson() const
    {
        const QJsonObject all = RecordCoding::encode(values, RecordCoding::AbsentOptional::WriteNull);
        QJsonObject object;
        for (const QString& column : columns)
            object.insert(column, all.value(column));
        object.insert(QStringLiteral("id"), RecordCoding::uuidText(id));
        return object;
    }
    bool operator==(const UserUpdatePayload&) const = default;
};
