#include "TimerSymbols.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

using TimerSymbols::Symbol;

QString themeName(Symbol symbol)
{
    // Only where the desktop's monochrome icon fits; the coloured symbols are always ours.
    return symbol == Symbol::Share ? QStringLiteral("document-export") : QString();
}

void drawCalendar(QPainter& p, const QRectF& r, const QColor& color, bool filled)
{
    const QRectF body = r.adjusted(r.width() * 0.1, r.height() * 0.18, -r.width() * 0.1, -r.height() * 0.08);
    p.setPen(QPen(color, r.width() * 0.08));
    p.setBrush(filled ? QBrush(color) : Qt::NoBrush);
    p.drawRoundedRect(body, r.width() * 0.1, r.width() * 0.1);
    p.drawLine(QPointF(body.left(), body.top() + body.height() * 0.28),
        QPointF(body.right(), body.top() + body.height() * 0.28));
    p.drawLine(QPointF(body.left() + body.width() * 0.28, r.top() + r.height() * 0.08),
        QPointF(body.left() + body.width() * 0.28, body.top() + body.height() * 0.12));
    p.drawLine(QPointF(body.right() - body.width() * 0.28, r.top() + r.height() * 0.08),
        QPointF(body.right() - body.width() * 0.28, body.top() + body.height() * 0.12));
}

void drawClockHands(QPainter& p, const QRectF& r, const QColor& color)
{
    p.setPen(QPen(color, r.width() * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.center(), QPointF(r.center().x(), r.top() + r.height() * 0.28));
    p.drawLine(r.center(), QPointF(r.center().x() + r.width() * 0.18, r.center().y() + r.height() * 0.1));
}

void draw(QPainter& p, Symbol symbol, const QRectF& r, const QColor& color)
{
    const qreal w = r.width();
    const QRectF ring = r.adjusted(w * 0.1, w * 0.1, -w * 0.1, -w * 0.1);
    const QPen outline(color, w * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (symbol) {
    case Symbol::Leaf: {
        QPainterPath leaf;
        leaf.moveTo(r.left() + w * 0.15, r.bottom() - w * 0.15);
        leaf.cubicTo(r.left() + w * 0.1, r.top() + w * 0.35, r.left() + w * 0.4, r.top() + w * 0.1,
            r.right() - w * 0.1, r.top() + w * 0.1);
        leaf.cubicTo(r.right() - w * 0.1, r.top() + w * 0.6, r.left() + w * 0.6, r.bottom() - w * 0.1,
            r.left() + w * 0.15, r.bottom() - w * 0.15);
        p.fillPath(leaf, color);
        // The midrib is cut out of the leaf.
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.setPen(QPen(Qt::black, w * 0.06, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + w * 0.2, r.bottom() - w * 0.2),
            QPointF(r.right() - w * 0.3, r.top() + w * 0.3));
        break;
    }
    case Symbol::CloseCircle:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(ring);
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.setPen(QPen(Qt::black, w * 0.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + w * 0.36, r.top() + w * 0.36),
            QPointF(r.right() - w * 0.36, r.bottom() - w * 0.36));
        p.drawLine(QPointF(r.right() - w * 0.36, r.top() + w * 0.36),
            QPointF(r.left() + w * 0.36, r.bottom() - w * 0.36));
        break;
    case Symbol::ReturnArrow: {
        p.setPen(outline);
        QPainterPath arc;
        arc.moveTo(r.left() + w * 0.25, r.top() + w * 0.4);
        arc.lineTo(r.left() + w * 0.6, r.top() + w * 0.4);
        arc.arcTo(QRectF(r.left() + w * 0.4, r.top() + w * 0.4, w * 0.4, w * 0.4), 90, -180);
        arc.lineTo(r.left() + w * 0.35, r.top() + w * 0.8);
        p.drawPath(arc);
        p.drawLine(
            QPointF(r.left() + w * 0.25, r.top() + w * 0.4), QPointF(r.left() + w * 0.4, r.top() + w * 0.25));
        p.drawLine(
            QPointF(r.left() + w * 0.25, r.top() + w * 0.4), QPointF(r.left() + w * 0.4, r.top() + w * 0.55));
        break;
    }
    case Symbol::Lightbulb:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(r.left() + w * 0.22, r.top() + w * 0.05, w * 0.56, w * 0.56));
        p.drawRoundedRect(
            QRectF(r.left() + w * 0.36, r.top() + w * 0.55, w * 0.28, w * 0.22), w * 0.04, w * 0.04);
        p.drawRoundedRect(
            QRectF(r.left() + w * 0.4, r.top() + w * 0.8, w * 0.2, w * 0.1), w * 0.04, w * 0.04);
        break;
    case Symbol::CheckCircle:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(ring);
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.setPen(QPen(Qt::black, w * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(r.left() + w * 0.32, r.top() + w * 0.52),
            QPointF(r.left() + w * 0.45, r.top() + w * 0.65),
            QPointF(r.left() + w * 0.7, r.top() + w * 0.38) }));
        break;
    case Symbol::Calendar:
    case Symbol::CalendarFilled:
        drawCalendar(p, r, color, symbol == Symbol::CalendarFilled);
        break;
    case Symbol::CalendarClock:
    case Symbol::CalendarPlus: {
        drawCalendar(p, r.adjusted(0, 0, -w * 0.15, -w * 0.15), color, false);
        const QRectF badge(r.left() + w * 0.5, r.top() + w * 0.5, w * 0.48, w * 0.48);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(badge);
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.setPen(QPen(Qt::black, w * 0.07, Qt::SolidLine, Qt::RoundCap));
        if (symbol == Symbol::CalendarPlus) {
            p.drawLine(QPointF(badge.center().x(), badge.top() + w * 0.12),
                QPointF(badge.center().x(), badge.bottom() - w * 0.12));
            p.drawLine(QPointF(badge.left() + w * 0.12, badge.center().y()),
                QPointF(badge.right() - w * 0.12, badge.center().y()));
        } else {
            drawClockHands(p, badge.adjusted(w * 0.05, w * 0.05, -w * 0.05, -w * 0.05), Qt::black);
        }
        break;
    }
    case Symbol::Clock:
        p.setPen(outline);
        p.drawEllipse(ring);
        drawClockHands(p, ring, color);
        break;
    case Symbol::Timer:
        p.setPen(outline);
        p.drawEllipse(ring.adjusted(0, w * 0.08, 0, 0));
        p.drawLine(QPointF(r.center().x() - w * 0.1, r.top() + w * 0.06),
            QPointF(r.center().x() + w * 0.1, r.top() + w * 0.06));
        p.drawLine(QPointF(ring.center().x(), ring.center().y() + w * 0.04),
            QPointF(ring.center().x() + w * 0.15, ring.center().y() - w * 0.12));
        break;
    case Symbol::Pause:
        p.setPen(outline);
        p.drawEllipse(ring);
        p.drawLine(QPointF(r.left() + w * 0.42, r.top() + w * 0.35),
            QPointF(r.left() + w * 0.42, r.bottom() - w * 0.35));
        p.drawLine(QPointF(r.right() - w * 0.42, r.top() + w * 0.35),
            QPointF(r.right() - w * 0.42, r.bottom() - w * 0.35));
        break;
    case Symbol::Target:
        p.setPen(outline);
        p.drawEllipse(ring);
        p.drawEllipse(ring.adjusted(w * 0.15, w * 0.15, -w * 0.15, -w * 0.15));
        p.setBrush(color);
        p.drawEllipse(r.center(), w * 0.06, w * 0.06);
        break;
    case Symbol::Pie:
        p.setPen(outline);
        p.drawEllipse(ring);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPie(ring, 90 * 16, -120 * 16);
        break;
    case Symbol::Share:
        p.setPen(outline);
        p.drawPolyline(QPolygonF({ QPointF(r.left() + w * 0.3, r.top() + w * 0.45),
            QPointF(r.left() + w * 0.2, r.top() + w * 0.45),
            QPointF(r.left() + w * 0.2, r.bottom() - w * 0.1),
            QPointF(r.right() - w * 0.2, r.bottom() - w * 0.1),
            QPointF(r.right() - w * 0.2, r.top() + w * 0.45),
            QPointF(r.right() - w * 0.3, r.top() + w * 0.45) }));
        p.drawLine(QPointF(r.center().x(), r.top() + w * 0.1), QPointF(r.center().x(), r.top() + w * 0.62));
        p.drawPolyline(QPolygonF({ QPointF(r.center().x() - w * 0.14, r.top() + w * 0.24),
            QPointF(r.center().x(), r.top() + w * 0.1),
            QPointF(r.center().x() + w * 0.14, r.top() + w * 0.24) }));
        break;
    }
}

// Draws the symbol at whatever size a view asks for.
class SymbolEngine : public QIconEngine
{
public:
    SymbolEngine(Symbol symbol, QColor color)
        : m_symbol(symbol)
        , m_color(color)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->drawPixmap(rect,
            TimerSymbols::pixmap(m_symbol, colorFor(mode), qMin(rect.width(), rect.height()),
                painter->device() ? painter->device()->devicePixelRatioF() : 1.0));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        return TimerSymbols::pixmap(m_symbol, colorFor(mode), qMin(size.width(), size.height()), scale);
    }
    QIconEngine* clone() const override { return new SymbolEngine(m_symbol, m_color); }

private:
    QColor colorFor(QIcon::Mode mode) const
    {
        QColor color = m_color;
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.4f);
        return color;
    }

    Symbol m_symbol;
    QColor m_color;
};

} // namespace

namespace TimerSymbols {

QIcon icon(Symbol symbol, const QColor& color)
{
    const QString name = themeName(symbol);
    if (!name.isEmpty() && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QIcon(new SymbolEngine(symbol, color));
}

QPixmap pixmap(Symbol symbol, const QColor& color, int size, qreal devicePixelRatio)
{
    QPixmap canvas(QSize(size, size) * devicePixelRatio);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, symbol, QRectF(0, 0, size, size), color);
    return canvas;
}

} // namespace TimerSymbols
