#include "Compositing.h"

#include "X11Display.h"

#include <QGuiApplication>

bool Compositing::isActive()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    // One connection for the run, to the display the program shows on.
    static const X11::Display display { QString() };
    return display.ok() && display.hasCompositor();
}
