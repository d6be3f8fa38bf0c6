#include "WindowSystem.h"

#include "UnavailableWindowSystem.h"
#include "X11WindowSystem.h"

#include <QGuiApplication>

std::unique_ptr<WindowSystem> WindowSystem::forSession()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb") {
        auto x11 = std::make_unique<X11WindowSystem>();
        if (x11->isConnected())
            return x11;
    }
    return std::make_unique<UnavailableWindowSystem>(
        platform.isEmpty() ? QStringLiteral("this session") : platform);
}
