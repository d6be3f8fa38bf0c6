#include "ScreenArea.h"

#include <QScreen>
#include <QWidget>

QRect ScreenAreas::of(const ScreenArea& area, const QWidget& window)
{
    if (area)
        return area(window);
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}
