#pragma once

#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QSize>

#include <optional>

class QPainter;

// The pictures the drawn things are made of (cards, bands, cells, marks),
// each drawn once per shape, size and colours and then copied.
namespace CalendarPainter {

enum class Shape { card, dashedCard, outlinedCard, period, cell, dot, dottedDot, checklist };

struct CardKey
{
    Shape shape;
    QSize size;
    qreal ratio;
    QRgb color;
    QRgb fill;
    double radius;
    double bar;
    QRgb edge = 0; // the outline's colour
    double line = 1;
    double dashOn = 4;
    double dashOff = 2;
    friend bool operator==(const CardKey&, const CardKey&) = default;
    friend size_t qHash(const CardKey& key, size_t seed)
    {
        return qHashMulti(seed, int(key.shape), key.size.width(), key.size.height(), key.ratio, key.color,
            key.fill, key.radius, key.bar, key.edge, key.line, key.dashOn, key.dashOff);
    }
};

// Where a card over `rect` lands, snapped to whole device pixels, and its
// picture: drawn once per shape, size and colours and kept, since filling
// antialiased and translucent shapes costs far more than copying them. No
// picture when it would be empty.
struct PlacedCard
{
    QPointF topLeft;
    QPixmap picture;
};

std::optional<PlacedCard> placeCard(qreal ratio, const QRectF& rect, CardKey key);
void paintCard(QPainter& painter, const QRectF& rect, const CardKey& key);
// The device column and row a placed card starts at.
QPoint devicePlace(const PlacedCard& card, qreal ratio);

} // namespace CalendarPainter
