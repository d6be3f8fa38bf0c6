#include "PopoverFrame.h"

#include "EasedShare.h"
#include "SectionLook.h"
#include "WindowShape.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTransform>

namespace {

using Edge = PopoverPlacement::Edge;

// The panel's outline with the arrow on its top edge, drawn as one line so
// that no stroke crosses the arrow's base. `body` is the panel without the
// arrow; the arrow's tip is rounded.
QPainterPath outlineWithTopArrow(const QRectF& body, qreal arrowX)
{
    constexpr qreal radius = PopoverPlacement::CornerRadius;
    constexpr qreal halfWidth = PopoverPlacement::ArrowWidth / 2.0;
    constexpr qreal height = PopoverPlacement::ArrowHeight;
    // How far along each side the tip's rounding begins.
    constexpr qreal tipRound = 0.25;
    const QPointF baseLeft(arrowX - halfWidth, body.top());
    const QPointF tip(arrowX, body.top() - height);
    const QPointF baseRight(arrowX + halfWidth, body.top());

    QPainterPath path;
    path.moveTo(body.left() + radius, body.top());
    path.lineTo(baseLeft);
    path.lineTo(tip + (baseLeft - tip) * tipRound);
    path.quadTo(tip, tip + (baseRight - tip) * tipRound);
    path.lineTo(baseRight);
    path.lineTo(body.right() - radius, body.top());
    path.arcTo(QRectF(body.right() - 2 * radius, body.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(body.right(), body.bottom() - radius);
    path.arcTo(QRectF(body.right() - 2 * radius, body.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(body.left() + radius, body.bottom());
    path.arcTo(QRectF(body.left(), body.bottom() - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    path.lineTo(body.left(), body.top() + radius);
    path.arcTo(QRectF(body.left(), body.top(), 2 * radius, 2 * radius), 180, -90);
    path.closeSubpath();
    return path;
}

// The panel alone, without an arrow.
QPainterPath plainOutline(const QRectF& body)
{
    constexpr qreal radius = PopoverPlacement::CornerRadius;
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    return path;
}

// The whole frame in a widget of `size`, its outline on the half pixel so
// that the hairline is crisp.
QPainterPath outline(const QSize& size, Edge edge, int arrowX, bool arrowShown)
{
    const QRectF inner = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!arrowShown)
        return plainOutline(inner);
    const qreal height = PopoverPlacement::ArrowHeight;
    if (edge == Edge::Top)
        return outlineWithTopArrow(inner.adjusted(0, height, 0, 0), arrowX + 0.5);
    // Mirrored top to bottom: the arrow hangs from the bottom edge.
    const QRectF body(inner.left(), inner.top(), inner.width(), inner.height() - height);
    QTransform flip;
    flip.translate(0, size.height());
    flip.scale(1, -1);
    const QRectF mirrored = flip.mapRect(body);
    return flip.map(outlineWithTopArrow(mirrored, arrowX + 0.5));
}

} // namespace

PopoverFrame::PopoverFrame(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_fadeIn(new QPropertyAnimation(this, "windowOpacity", this))
{
    WindowShape::allowSeeThrough(*this);
    setArrowEdge(Edge::Top);
    m_fadeIn->setStartValue(0.0);
    m_fadeIn->setEndValue(1.0);
    m_fadeIn->setDuration(EasedShare::Milliseconds);
    m_fadeIn->setEasingCurve(EasedShare::Curve);
}

void PopoverFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_fadeIn->stop();
    setWindowOpacity(0.0);
    m_fadeIn->start();
}

void PopoverFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cutToOutline();
}

void PopoverFrame::cutToOutline()
{
    WindowShape::cutTo(*this, outline(size(), m_edge, arrowX(), m_arrowShown));
}

QRect PopoverFrame::globalRect(const QWidget& widget)
{
    return { widget.mapToGlobal(QPoint(0, 0)), widget.size() };
}

void PopoverFrame::fitToContent()
{
    adjustSize();
    const QSize wanted = size().expandedTo(sizeHint());
    const QScreen* shown = screen();
    resize(shown ? wanted.boundedTo(shown->availableGeometry().size()) : wanted);
}

void PopoverFrame::placeBeside(const QRect& anchor, PopoverPlacement::Alignment alignment)
{
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    fitToContent();
    const PopoverPlacement placement = PopoverPlacement::place(size(), anchor, room, alignment);
    setArrowEdge(placement.edge);
    m_arrowX = placement.arrowX;
    m_anchor = anchor;
    move(placement.topLeft);
    cutToOutline();
    update();
}

QPoint PopoverFrame::arrowTip() const
{
    return { arrowX(), m_edge == Edge::Top ? 0 : height() - 1 };
}

void PopoverFrame::hideArrow()
{
    m_arrowShown = false;
    setArrowEdge(m_edge);
    cutToOutline();
    update();
}

void PopoverFrame::setArrowEdge(Edge edge)
{
    m_edge = edge;
    // The hairline's width all round keeps the content from painting over it.
    constexpr int edgeWidth = 1;
    const int arrow = m_arrowShown ? PopoverPlacement::ArrowHeight : 0;
    setContentsMargins(edgeWidth, edgeWidth + (edge == Edge::Top ? arrow : 0), edgeWidth,
        edgeWidth + (edge == Edge::Bottom ? arrow : 0));
}

int PopoverFrame::arrowX() const
{
    return m_arrowX ? PopoverPlacement::arrowAt(width(), *m_arrowX) : width() / 2;
}

void PopoverFrame::mousePressEvent(QMouseEvent* event)
{
    // A press outside closes the popover and is then handed on to what lies
    // under it. On the control that opened it, that would open it again at
    // once: the second click on a popover's button closes it, as a menu's does.
    const QPoint at = event->globalPosition().toPoint();
    setAttribute(
        Qt::WA_NoMouseReplay, !rect().contains(event->position().toPoint()) && m_anchor.contains(at));
    QWidget::mousePressEvent(event);
}

void PopoverFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline(size(), m_edge, arrowX(), m_arrowShown);
    painter.fillPath(path, palette().color(QPalette::Window));
    painter.setPen(QPen(SectionLook::textTinted(*this, 0.18), 1));
    painter.drawPath(path);
}
