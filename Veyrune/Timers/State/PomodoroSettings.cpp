#include "PomodoroSettings.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <algorithm>

namespace {

// Ten days: far beyond any cycle, and small enough that minutes × 60 stays exact.
constexpr qint64 LongestMinutes = 14'400;

int minutesAt(const UserDefaults& defaults, const QString& key, int fallback)
{
    return int(std::clamp<qint64>(defaults.integer(key, fallback), 1, LongestMinutes));
}

} // namespace

namespace PomodoroSettings {

bool usePomodoroTimer(const UserDefaults& defaults)
{
    return defaults.boolean(UseKey, false);
}

bool toastEnabled(const UserDefaults& defaults)
{
    return defaults.boolean(ToastEnabledKey, true);
}

bool audioReminders(const UserDefaults& defaults)
{
    return defaults.boolean(AudioRemindersKey, true);
}

int workMinutes(const UserDefaults& defaults)
{
    return minutesAt(defaults, WorkDurationKey, DefaultWorkMinutes);
}

int breakMinutes(const UserDefaults& defaults)
{
    return minutesAt(defaults, BreakDurationKey, DefaultBreakMinutes);
}

qint64 workDurationSeconds(const UserDefaults& defaults)
{
    return qint64(workMinutes(defaults)) * 60;
}

qint64 pomodoroBreakDurationSeconds(const UserDefaults& defaults)
{
    return qint64(breakMinutes(defaults)) * 60;
}

} // namespace PomodoroSettings
