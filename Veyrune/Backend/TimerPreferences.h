#pragma once

#include "RecordCoding.h"

// The signed-in user's row of "user_timer_prefs": the pomodoro cycle and the
// look of its toast. Every member is optional; a missing or null column leaves
// it absent, and the reader keeps its own value for it.
struct TimerPreferences
{
    std::optional<bool> usePomodoroTimer {};
    std::optional<qint64> pomodoroWorkDuration {};
    std::optional<qint64> pomodoroBreakDuration {};
    std::optional<bool> pomodoroToastEnabled {};
    std::optional<QString> pomodoroToastBgColor {};
    std::optional<QString> pomodoroToastTextColor {};
    std::optional<QString> pomodoroToastPosition {};
    std::optional<QString> pomodoroToastSize {};
    std::optional<QString> pomodoroToastTextSize {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("use_pomodoro_timer", self.usePomodoroTimer);
        v("pomodoro_work_duration", self.pomodoroWorkDuration);
        v("pomodoro_break_duration", self.pomodoroBreakDuration);
        v("pomodoro_toast_enabled", self.pomodoroToastEnabled);
        v("pomodoro_toast_bg_color", self.pomodoroToastBgColor);
        v("pomodoro_toast_text_color", self.pomodoroToastTextColor);
        v("pomodoro_toast_position", self.pomodoroToastPosition);
        v("pomodoro_toast_size", self.pomodoroToastSize);
        v("pomodoro_toast_text_size", self.pomodoroToastTextSize);
    }

    static Result<TimerPreferences> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<TimerPreferences>(o);
    }
    bool operator==(const TimerPreferences&) const = default;
};
