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

ToastMetrics toastMetrics(const QString& size, const QString& textSize)
{
    ToastMetrics metrics { TextStyle::Size::Headline, TextStyle::Size::Subheadline, 12 };
    if (textSize == u"small")
        metrics = { TextStyle::Size::Subheadline, TextStyle::Size::Footnote, 12 };
    else if (textSize == u"large")
        metrics = { TextStyle::Size::Title3, TextStyle::Size::Body, 12 };
    if (size == u"small")
        metrics.padding = 8;
    else if (size == u"large")
        metrics.padding = 18;
    return metrics;
}

Qt::Alignment toastAlignment(const QString& position)
{
    const bool bottom
        = position == u"bottomLeft" || position == u"bottomCenter" || position == u"bottomRight";
    const Qt::Alignment vertical = bottom ? Qt::AlignBottom : Qt::AlignTop;
    if (position == u"topLeft" || position == u"bottomLeft")
        return vertical | Qt::AlignLeft;
    if (position == u"topRight" || position == u"bottomRight")
        return vertical | Qt::AlignRight;
    return vertical | Qt::AlignHCenter;
}
