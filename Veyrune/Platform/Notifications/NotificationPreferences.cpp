#include "NotificationPreferences.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

NotificationPreferences NotificationPreferences::read(const UserDefaults& defaults)
{
    const NotificationPreferences fallback;
    return { defaults.boolean(AudioRemindersKey, fallback.audioReminders),
        defaults.boolean(VocalRemindersKey, fallback.vocalReminders),
        defaults.boolean(ToastEnabledKey, fallback.toastEnabled),
        defaults.number(ToastDurationKey, fallback.toastDuration),
        defaults.boolean(ToastPersistentKey, fallback.toastPersistent),
        defaults.string(ToastBackgroundColorKey, fallback.toastBackgroundColor),
        defaults.string(ToastTextColorKey, fallback.toastTextColor),
        defaults.string(ToastPositionKey, fallback.toastPosition),
        defaults.string(ToastSizeKey, fallback.toastSize),
        defaults.string(ToastTextSizeKey, fallback.toastTextSize) };
}
