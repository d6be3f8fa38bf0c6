#include "WindowShape.h"

#include "Veyrune/Platform/Desktop/Compositing.h"

#include <QPainterPath>
#include <QRegion>
#include <QWidget>

void WindowShape::allowSeeThrough(QWidget& window)
{
    window.setAttribute(Qt::WA_TranslucentBackground, Compositing::isActive());
}

void WindowShape::cutTo(QWidget& window, const QPainterPath& outline)
{
    if (window.testAttribute(Qt::WA_TranslucentBackground))
        return;
    window.setMask(QRegion(outline.toFillPolygon().toPolygon(), Qt::WindingFill));
}
