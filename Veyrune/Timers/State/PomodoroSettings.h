#pragma once

#include <QString>

class UserDefaults;

// The pomodoro settings the timers tab writes, read at each use. A value of
// another type than expected reads as its default; a length below one minute
// (a server row can hold 0 or less) reads as one minute, so a break never
// starts at once and no schedule gets a delay of 0.
namespace PomodoroSettings {

inline const QString UseKey = QStringLiteral("profile.usePomodoroTimer");
inline const QString WorkDurationKey = QStringLiteral("profile.pomodoroWorkDuration");
inline const QString BreakDurationKey = QStringLiteral("profile.pomodoroBreakDuration");
inline const QString ToastEnabledKey = QStringLiteral("profile.pomodoroToastEnabled");
inline const QString AudioRemindersKey = QStringLiteral("profile.enableAudioReminders");

constexpr int DefaultWorkMinutes = 25;
constexpr int DefaultBreakMinutes = 5;

bool usePomodoroTimer(const UserDefaults& defaults);
bool toastEnabled(const UserDefaults& defaults);
bool audioReminders(const UserDefaults& defaults);

int workMinutes(const UserDefaults& defaults);
int breakMinutes(const UserDefaults& defaults);
qint64 workDurationSeconds(const UserDefaults& defaults);
// The length of one break in seconds, for the timer, its notification and the overlay.
qint64 pomodoroBreakDurationSeconds(const UserDefaults& defaults);

} // namespace PomodoroSettings
