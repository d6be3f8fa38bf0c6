#pragma once

#include <QString>

#include <optional>

class UserDefaults;

// What one auto-scheduling run works with. The unscheduled items panel fills it
// from the settings for every run; the defaults here are the settings' defaults
// and the panel's fixed values.
struct AutoSchedulingPreferences
{
    bool isEnabled = true;
    // Carried with the settings; the day's window comes from wakeTime and bedTime.
    qint64 workingHoursStart = 9;
    qint64 workingHoursEnd = 17;
    // For items whose own duration is missing, unusable or in a unit the scheduler does not know.
    qint64 defaultTaskDurationMinutes = 60;
    // Added to an item's duration when its chosen slot is cut.
    qint64 bufferBetweenTasksMinutes = 15;
    bool preferMorningForHighPriority = true;
    bool avoidLateAfternoon = true;
    // "H:mm"; absent or unreadable means 06:00 and the midnight that ends the day.
    std::optional<QString> wakeTime;
    std::optional<QString> bedTime;

    // The preferences of a run from the user's settings ("calendar.autoScheduleEnabled",
    // "calendar.workingHoursStart", "calendar.workingHoursEnd",
    // "calendar.defaultTaskDurationMinutes", "profile.wakeTime", "profile.bedTime");
    // a setting that is missing or of the wrong type keeps its default. The buffer
    // and the two scoring switches are fixed.
    static AutoSchedulingPreferences fromSettings(const UserDefaults& settings);
};
