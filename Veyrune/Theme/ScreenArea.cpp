#include "ScreenArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect ScreenAreas::of(const ScreenArea& area, const QWidget& window)
{
    if (area)
        return area(window);
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

QList<QRect> ScreenAreas::all(const ScreenArea& area, const QWidget& window)
{
    if (area)
        return { area(window) };
    QList<QRect> free;
    for (const QScreen* screen : QGuiApplication::screens())
        free.append(screen->availableGeometry());
    return free;
}
