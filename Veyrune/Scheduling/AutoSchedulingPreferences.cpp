#include "AutoSchedulingPreferences.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

AutoSchedulingPreferences AutoSchedulingPreferences::fromSettings(const UserDefaults& settings)
{
    AutoSchedulingPreferences preferences;
    preferences.isEnabled
        = settings.boolean(QStringLiteral("calendar.autoScheduleEnabled"), preferences.isEnabled);
    preferences.workingHoursStart
        = settings.integer(QStringLiteral("calendar.workingHoursStart"), preferences.workingHoursStart);
    preferences.workingHoursEnd
        = settings.integer(QStringLiteral("calendar.workingHoursEnd"), preferences.workingHoursEnd);
    preferences.defaultTaskDurationMinutes = settings.integer(
        QStringLiteral("calendar.defaultTaskDurationMinutes"), preferences.defaultTaskDurationMinutes);
    preferences.wakeTime = settings.string(QStringLiteral("profile.wakeTime"));
    preferences.bedTime = settings.string(QStringLiteral("profile.bedTime"));
    return preferences;
}
