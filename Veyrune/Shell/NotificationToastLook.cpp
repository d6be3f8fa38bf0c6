#include "NotificationToastLook.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Timers/State/PomodoroToastLook.h"

NotificationToastLook NotificationToastLook::read(const UserDefaults& defaults)
{
    const auto setting = [&](const char* key, const char* fallback) {
        return defaults.string(Prefix + QLatin1String(key), QLatin1String(fallback));
    };
    const QString size = setting("Size", "medium");
    const ToastStyle style = toastStyle(size, setting("TextSize", "medium"));
    return { ColorNames::colorFromHex(setting("BGColor", "#000000")).value_or(Qt::black),
        ColorNames::colorFromHex(setting("TextColor", "#FFFFFF")).value_or(Qt::white), style.title,
        style.message, paddingFor(size) };
}

int NotificationToastLook::paddingFor(const QString& size)
{
    if (size == u"small")
        return 10;
    if (size == u"large")
        return 18;
    return 14;
}
