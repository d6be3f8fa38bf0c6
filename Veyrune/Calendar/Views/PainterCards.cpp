#include "PainterCards.h"

#include "Veyrune/Theme/FaceShelf.h"
#include "Veyrune/Theme/PaintRatio.h"
#include "Veyrune/Theme/Symbols.h"

#include <QPainter>

namespace CalendarPainter {

namespace {

// What the cached cards may hold at most, in bytes.
constexpr qint64 CardBudgetBytes = 32 * 1024 * 1024;

// A block's rounded card: the fill, with the colour as a bar on its leading
// edge where the look has one, outlined solid or in dashes.
void drawBlockCard(QPainter& painter, const QRectF& rect, const CardKey& key)
{
    const QColor color = QColor::fromRgba(key.color);
    const QColor fill = QColor::fromRgba(key.fill);
    const double radius = std::min(key.radius, std::min(rect.width(), rect.height()) / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (key.bar > 0) {
        // The bar is the colour showing past the fill's leading edge.
        painter.setBrush(color);
        painter.drawRoundedRect(rect, radius, radius);
        painter.setBrush(fill);
        const QRectF body = rect.adjusted(std::min(key.bar, rect.width()), 0, 0, 0);
        painter.drawRoundedRect(body, radius, radius);
        if (body.width() > radius)
            painter.fillRect(QRectF(body.left(), body.top(), radius, body.height()), fill);
    } else {
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, radius, radius);
    }
    if (key.shape == Shape::card)
        return;
    // The outline lies inside the card, which keeps nothing past its edges.
    QPen pen(QColor::fromRgba(key.edge), key.line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (key.shape == Shape::dashedCard)
        pen.setDashPattern({ key.dashOn / key.line, key.dashOff / key.line });
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    const double inset = key.line / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
}

// How a card of `key`'s shape looks, drawn into a transparent `rect`.
void drawCard(QPainter& painter, const QRectF& rect, const CardKey& key)
{
    const QColor color = QColor::fromRgba(key.color);
    const QColor fill = QColor::fromRgba(key.fill);
    switch (key.shape) {
    case Shape::card:
    case Shape::dashedCard:
    case Shape::outlinedCard:
        drawBlockCard(painter, rect, key);
        return;
    case Shape::period: {
        // A faint grey patch under a fainter grey outline, drawn inside it.
        const double inset = key.line / 2;
        const QRectF outline = rect.adjusted(inset, inset, -inset, -inset);
        const double radius = std::min(key.radius, std::min(outline.width(), outline.height()) / 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, key.line));
        painter.setBrush(fill);
        painter.drawRoundedRect(outline, radius, radius);
        return;
    }
    case Shape::cell:
        // The outline lies on the far edges too, in the pixel past the cell.
        painter.fillRect(rect.adjusted(0, 0, -1, -1), fill);
        painter.setPen(color);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    case Shape::checklist:
        Symbols::paint(painter, rect, QStringLiteral("checklist"), color);
        return;
    case Shape::dot:
    case Shape::dottedDot: {
        // The pen's half width lies outside the mark, in the card's margin of one.
        const QRectF mark = rect.adjusted(1, 1, -1, -1);
        QPen pen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (key.shape == Shape::dottedDot)
            pen.setDashPattern({ 2, 1 });
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(fill);
        painter.setPen(pen);
        painter.drawEllipse(mark);
        return;
    }
    }
}

} // namespace

std::optional<PlacedCard> placeCard(qreal ratio, const QRectF& rect, CardKey key)
{
    const QPoint topLeft(qRound(rect.left() * ratio), qRound(rect.top() * ratio));
    key.size = QSize(qRound(rect.right() * ratio) - topLeft.x(), qRound(rect.bottom() * ratio) - topLeft.y());
    key.ratio = ratio;
    if (key.size.isEmpty())
        return std::nullopt;
    static FaceShelf<CardKey> cards(CardBudgetBytes);
    return PlacedCard { QPointF(topLeft) / ratio,
        cards.face(key, key.size, ratio,
            [&key](QPainter& onCard, const QRectF& area) { drawCard(onCard, area, key); }) };
}

void paintCard(QPainter& painter, const QRectF& rect, const CardKey& key)
{
    if (const auto card = placeCard(paintRatio(painter), rect, key))
        painter.drawPixmap(card->topLeft, card->picture);
}

QPoint devicePlace(const PlacedCard& card, qreal ratio)
{
    return { qRound(card.topLeft.x() * ratio), qRound(card.topLeft.y() * ratio) };
}

} // namespace CalendarPainter
