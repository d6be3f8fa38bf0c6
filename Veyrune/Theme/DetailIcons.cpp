#include "DetailIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

class LineIconEngine final : public QIconEngine
{
public:
    LineIconEngine(DetailIcons::Name name, QColor color)
        : m_name(name)
        , m_color(std::move(color))
    { }

    QIconEngine* clone() const override { return new LineIconEngine(m_name, m_color); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap canvas(size);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return canvas;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Drawn on a 16 × 16 grid, centred and scaled into the rectangle.
        const qreal side = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 16.0, side / 16.0);
        QColor ink = m_color;
        if (mode == QIcon::Disabled)
            ink.setAlphaF(ink.alphaF() * 0.4f);
        painter->setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        draw(*painter, ink);
        painter->restore();
    }

private:
    void draw(QPainter& p, const QColor& ink) const
    {
        using DetailIcons::Name;
        switch (m_name) {
        case Name::trash:
            p.drawLine(QPointF(2.5, 4), QPointF(13.5, 4));
            p.drawLine(QPointF(6, 4), QPointF(6.5, 2.2));
            p.drawLine(QPointF(6.5, 2.2), QPointF(9.5, 2.2));
            p.drawLine(QPointF(9.5, 2.2), QPointF(10, 4));
            p.drawRoundedRect(QRectF(4, 4, 8, 10), 1.2, 1.2);
            p.drawLine(QPointF(6.7, 6.5), QPointF(6.7, 11.5));
            p.drawLine(QPointF(9.3, 6.5), QPointF(9.3, 11.5));
            break;
        case Name::calendar:
            p.drawRoundedRect(QRectF(2, 3, 12, 11), 1.8, 1.8);
            p.drawLine(QPointF(2, 6.5), QPointF(14, 6.5));
            p.drawLine(QPointF(5, 1.5), QPointF(5, 4));
            p.drawLine(QPointF(11, 1.5), QPointF(11, 4));
            p.setBrush(ink);
            for (qreal x : { 5.0, 8.0, 11.0 })
                p.drawEllipse(QPointF(x, 9.5), 0.6, 0.6);
            break;
        case Name::search:
            p.drawEllipse(QPointF(7, 7), 4.5, 4.5);
            p.drawLine(QPointF(10.3, 10.3), QPointF(14, 14));
            break;
        case Name::link: {
            p.drawRoundedRect(QRectF(1.5, 5.5, 7, 5), 2.5, 2.5);
            p.drawRoundedRect(QRectF(7.5, 5.5, 7, 5), 2.5, 2.5);
            break;
        }
        case Name::bell: {
            QPainterPath bell;
            bell.moveTo(3, 12);
            bell.cubicTo(4.5, 10.5, 4, 8, 4, 7);
            bell.cubicTo(4, 3.2, 12, 3.2, 12, 7);
            bell.cubicTo(12, 8, 11.5, 10.5, 13, 12);
            bell.closeSubpath();
            p.drawPath(bell);
            p.drawLine(QPointF(7, 14), QPointF(9, 14));
            break;
        }
        case Name::envelope:
            p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.5, 1.5);
            p.drawPolyline(QPolygonF({ QPointF(2, 4.5), QPointF(8, 9), QPointF(14, 4.5) }));
            break;
        case Name::personMinus:
            p.drawEllipse(QPointF(6, 5), 2.6, 2.6);
            p.drawArc(QRectF(1.5, 9, 9, 8), 0, 180 * 16);
            p.drawLine(QPointF(11, 7), QPointF(15, 7));
            break;
        case Name::clock:
            p.drawEllipse(QPointF(8, 8), 6, 6);
            p.drawPolyline(QPolygonF({ QPointF(8, 4.5), QPointF(8, 8), QPointF(10.5, 9.5) }));
            break;
        case Name::comment: {
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(1.5, 2.5, 13, 9), 3, 3);
            p.drawPath(bubble);
            p.drawPolyline(QPolygonF({ QPointF(5, 11.5), QPointF(4.5, 14.5), QPointF(8, 11.5) }));
            break;
        }
        case Name::info:
            p.drawEllipse(QPointF(8, 8), 6, 6);
            p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
            p.setBrush(ink);
            p.drawEllipse(QPointF(8, 4.8), 0.6, 0.6);
            break;
        case Name::plus:
            p.drawEllipse(QPointF(8, 8), 6, 6);
            p.drawLine(QPointF(8, 5), QPointF(8, 11));
            p.drawLine(QPointF(5, 8), QPointF(11, 8));
            break;
        case Name::pencil:
            p.drawPolygon(QPolygonF(
                { QPointF(3, 13), QPointF(3.5, 10.5), QPointF(11, 3), QPointF(13, 5), QPointF(5.5, 12.5) }));
            p.drawLine(QPointF(9.5, 4.5), QPointF(11.5, 6.5));
            break;
        case Name::app:
            p.drawRoundedRect(QRectF(2, 2, 12, 12), 3, 3);
            p.drawRoundedRect(QRectF(5, 5, 6, 6), 1.5, 1.5);
            break;
        case Name::sort:
            p.drawPolyline(QPolygonF({ QPointF(3, 5), QPointF(5.5, 2.5), QPointF(8, 5) }));
            p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 13));
            p.drawPolyline(QPolygonF({ QPointF(8, 11), QPointF(10.5, 13.5), QPointF(13, 11) }));
            p.drawLine(QPointF(10.5, 3), QPointF(10.5, 13.5));
            break;
        case Name::compass:
            p.drawEllipse(QPointF(8, 8), 6, 6);
            p.drawPolygon(
                QPolygonF({ QPointF(10.5, 5.5), QPointF(9, 9), QPointF(5.5, 10.5), QPointF(7, 7) }));
            break;
        }
    }

    DetailIcons::Name m_name;
    QColor m_color;
};

} // namespace

namespace DetailIcons {

QColor secondaryInk()
{
    return QColor(0x8E, 0x8E, 0x93);
}

QIcon icon(Name name, const QColor& color)
{
    return QIcon(new LineIconEngine(name, color));
}

} // namespace DetailIcons
