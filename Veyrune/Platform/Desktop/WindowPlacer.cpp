#include "WindowPlacer.h"

#include "UnavailableWindowPlacer.h"
#include "X11WindowPlacer.h"

#include <QGuiApplication>

std::unique_ptr<WindowPlacer> WindowPlacer::forSession()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb")
        return std::make_unique<X11WindowPlacer>();
    const QString session = qEnvironmentVariable("XDG_SESSION_TYPE");
    if (platform.isEmpty() && session == u"x11" && qEnvironmentVariableIsSet("DISPLAY"))
        return std::make_unique<X11WindowPlacer>();
    if (platform.startsWith(u"wayland") || session == u"wayland")
        return std::make_unique<UnavailableWindowPlacer>(QStringLiteral("Wayland"));
    return std::make_unique<UnavailableWindowPlacer>(
        QStringLiteral("the \"%1\" platform").arg(platform.isEmpty() ? session : platform));
}
