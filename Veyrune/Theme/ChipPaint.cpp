#include "ChipPaint.h"

#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

constexpr double HoverWash = 0.06;
constexpr double RestWash = 0.04;
constexpr double PressWash = 0.12;

} // namespace

namespace ChipPaint {

QColor restFill(const QPalette& palette, bool hovered, bool pressed)
{
    return restFill(palette, hovered, pressed, RestWash);
}

QColor restFill(const QPalette& palette, bool hovered, bool pressed, double restWash)
{
    const double press = pressed ? PressWash : hovered ? HoverWash : 0.0;
    return ReadableColor::blend(
        palette.color(QPalette::Window), palette.color(QPalette::WindowText), restWash + press);
}

qreal capsule(const QRectF& area)
{
    return std::min(area.width(), area.height()) / 2;
}

QPainterPath outline(const QRectF& area, qreal radius)
{
    QPainterPath shape;
    shape.addRoundedRect(area, radius, radius);
    return shape;
}

void patch(QPainter& painter, const QRectF& area, const QColor& fill, qreal radius)
{
    painter.fillPath(outline(area, radius < 0 ? capsule(area) : std::min(radius, capsule(area))), fill);
}

void pill(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& edge, bool ringed,
    const QPalette& palette, qreal radius)
{
    if (radius < 0)
        radius = capsule(area);
    const QPainterPath shape = outline(area, radius);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(shape);
    if (!ringed)
        return;
    const QColor ring = ReadableColor::against(VeyruneStyle::focusRing(palette), fill, 3.0);
    painter.setPen(QPen(ring, 2));
    const QRectF inside = area.adjusted(2, 2, -2, -2);
    const qreal inner = std::max<qreal>(0, radius - 2);
    painter.drawRoundedRect(inside, inner, inner);
}

} // namespace ChipPaint

bool KeyboardFocus::follow(const QEvent& event)
{
    const bool was = m_on;
    switch (event.type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
        m_on = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason;
        break;
    }
    case QEvent::KeyPress:
        m_on = true;
        break;
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        m_on = false;
        break;
    default:
        break;
    }
    return m_on != was;
}
