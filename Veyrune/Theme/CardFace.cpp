#include "CardFace.h"

#include "FaceShelf.h"
#include "PaintRatio.h"
#include "SectionLook.h"

#include <QPainterPath>

#include <cmath>

namespace {

// Device rows copied at once from a card's middle: short enough that a copy
// through a clip of several rectangles stays on the painting thread.
constexpr int BandRows = 32;
constexpr qint64 BudgetBytes = 8 * 1024 * 1024;

struct FaceKey
{
    QRgb fill;
    QRgb edge;
    qreal radius;
    CardFace::Edge edgeKind;
    QSize pixels;
    qreal ratio;
    friend bool operator==(const FaceKey&, const FaceKey&) = default;
    friend size_t qHash(const FaceKey& key, size_t seed)
    {
        return qHashMulti(seed, key.fill, key.edge, key.radius, int(key.edgeKind), key.pixels.width(),
            key.pixels.height(), key.ratio);
    }
};

FaceShelf<FaceKey>& shelf()
{
    static FaceShelf<FaceKey> faces(BudgetBytes);
    return faces;
}

} // namespace

void CardFace::draw(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(card, radius, radius);
    if (fill.alpha() > 0)
        painter.fillPath(path, fill);
    if (edge.alpha() > 0) {
        if (edgeKind == Edge::ring) {
            painter.fillPath(SectionLook::outlineRing(card, radius), edge);
        } else {
            painter.setPen(QPen(edge, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
    painter.restore();
}

void CardFace::paint(QPainter& painter, const QRect& rect) const
{
    const qreal ratio = paintRatio(painter);
    if (painter.worldTransform().type() > QTransform::TxTranslate) {
        draw(painter, rect);
        return;
    }
    const QPoint topLeft(qRound(rect.left() * ratio), qRound(rect.top() * ratio));
    const QSize pixels(qRound((rect.left() + rect.width()) * ratio) - topLeft.x(),
        qRound((rect.top() + rect.height()) * ratio) - topLeft.y());
    if (pixels.isEmpty())
        return;
    const auto drawn = [this](QPainter& onFace, const QRectF& area) { draw(onFace, area); };
    const QPointF origin = QPointF(topLeft) / ratio;

    // The corners and the stroke's spread lie within radius + 1 of the top and
    // the bottom; every row between is the same.
    const int cap = int(std::ceil((radius + 1) * ratio)) + 1;
    const int templateRows = 2 * cap + BandRows;
    if (pixels.height() <= templateRows) {
        painter.drawPixmap(origin,
            shelf().face(
                { fill.rgba(), edge.rgba(), radius, edgeKind, pixels, ratio }, pixels, ratio, drawn));
        return;
    }
    const QSize templateSize(pixels.width(), templateRows);
    const QPixmap& face = shelf().face(
        { fill.rgba(), edge.rgba(), radius, edgeKind, templateSize, ratio }, templateSize, ratio, drawn);
    const auto copy = [&](int targetRow, int sourceRow, int rows) {
        painter.drawPixmap(
            QRectF(origin + QPointF(0, targetRow / ratio), QSizeF(pixels.width(), rows) / ratio), face,
            QRectF(0, sourceRow, pixels.width(), rows));
    };
    copy(0, 0, cap);
    for (int row = cap; row < pixels.height() - cap; row += BandRows)
        copy(row, cap, std::min(BandRows, pixels.height() - cap - row));
    copy(pixels.height() - cap, templateRows - cap, cap);
}

qsizetype CardFace::keptPictures()
{
    return shelf().size();
}
