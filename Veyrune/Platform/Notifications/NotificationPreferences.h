#pragma once

#include "Veyrune/Platform/Foundation/TextStyleSize.h"

#include <QString>
#include <Qt>

class UserDefaults;

// The ten settings of the Notifications tab, with the one set of defaults
// that the tab, the reminders, the in-app toasts and the timers all read.
struct NotificationPreferences
{
    static inline const QString AudioRemindersKey = QStringLiteral("profile.enableAudioReminders");
    static inline const QString VocalRemindersKey = QStringLiteral("profile.enableVocalReminders");
    static inline const QString ToastEnabledKey = QStringLiteral("profile.notifications.toastEnabled");
    static inline const QString ToastDurationKey = QStringLiteral("profile.notifications.toastDuration");
    static inline const QString ToastPersistentKey = QStringLiteral("profile.notifications.toastPersistent");
    static inline const QString ToastBackgroundColorKey
        = QStringLiteral("profile.notifications.toastBGColor");
    static inline const QString ToastTextColorKey = QStringLiteral("profile.notifications.toastTextColor");
    static inline const QString ToastPositionKey = QStringLiteral("profile.notifications.toastPosition");
    static inline const QString ToastSizeKey = QStringLiteral("profile.notifications.toastSize");
    static inline const QString ToastTextSizeKey = QStringLiteral("profile.notifications.toastTextSize");

    // Every toast key starts so; a change to any of them redraws the toasts.
    static inline const QString ToastKeyPrefix = QStringLiteral("profile.notifications.toast");

    static constexpr double DefaultToastDuration = 5.0;

    bool audioReminders = true;
    bool vocalReminders = false;
    bool toastEnabled = true;
    // Seconds; a stored value that is no number reads as the default.
    double toastDuration = DefaultToastDuration;
    bool toastPersistent = false;
    QString toastBackgroundColor = QStringLiteral("#000000");
    QString toastTextColor = QStringLiteral("#FFFFFF");
    QString toastPosition = QStringLiteral("topCenter");
    QString toastSize = QStringLiteral("medium");
    QString toastTextSize = QStringLiteral("medium");

    // The settings as stored, each missing one at its default.
    static NotificationPreferences read(const UserDefaults& defaults);

    bool operator==(const NotificationPreferences&) const = default;
};

// A toast's fonts and inner padding for the size and text size settings: the
// fonts follow the text size alone, the padding the toast size alone; any
// value but "small" and "large" reads as "medium". The tab's preview and the
// pomodoro toast use them; the floating panel keeps its own padding.
struct ToastMetrics
{
    TextStyle::Size title;
    TextStyle::Size message;
    int padding;

    bool operator==(const ToastMetrics&) const = default;
};
ToastMetrics toastMetrics(const QString& size, const QString& textSize);

// Where a toast sits for a position setting ("topLeft" … "bottomRight"); an
// unknown position is the top centre.
Qt::Alignment toastAlignment(const QString& position);
