#include "NotificationToastLook.h"

#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Theme/State/ColorNames.h"

NotificationToastLook NotificationToastLook::read(const UserDefaults& defaults)
{
    const NotificationPreferences preferences = NotificationPreferences::read(defaults);
    const ToastMetrics metrics = toastMetrics(preferences.toastSize, preferences.toastTextSize);
    // A stored colour that cannot be read shows as the default one.
    const NotificationPreferences fallback;
    return { ColorNames::colorFromHex(preferences.toastBackgroundColor)
                 .value_or(*ColorNames::colorFromHex(fallback.toastBackgroundColor)),
        ColorNames::colorFromHex(preferences.toastTextColor)
            .value_or(*ColorNames::colorFromHex(fallback.toastTextColor)),
        metrics.title, metrics.message, paddingFor(preferences.toastSize) };
}

int NotificationToastLook::paddingFor(const QString& size)
{
    if (size == u"small")
        return 10;
    if (size == u"large")
        return 18;
    return 14;
}
