#include "GlowPainter.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <vector>

namespace GlowPainter {

void blurAlpha(QImage& alpha, int radius)
{
    if (radius <= 0 || alpha.isNull())
        return;
    const int width = alpha.width();
    const int height = alpha.height();
    // One detach and the rows' stride up front: asking the image for each pixel's row checks for a shared
    // copy every time, which cost more than the blur itself.
    uchar* const pixels = alpha.bits();
    const qsizetype stride = alpha.bytesPerLine();
    std::vector<int> line(size_t(qMax(width, height)));
    const auto pass = [&](bool horizontal) {
        const int lines = horizontal ? height : width;
        const int length = horizontal ? width : height;
        const qsizetype step = horizontal ? 1 : stride;
        for (int l = 0; l < lines; ++l) {
            uchar* const start = pixels + (horizontal ? l * stride : l);
            const auto at = [&](int i) -> uchar& { return start[i * step]; };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += at(qBound(0, i, length - 1));
            for (int i = 0; i < length; ++i) {
                line[size_t(i)] = sum / (2 * radius + 1);
                sum += at(qMin(i + radius + 1, length - 1)) - at(qMax(i - radius, 0));
            }
            for (int i = 0; i < length; ++i)
                at(i) = uchar(line[size_t(i)]);
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
}

namespace {

// Everything the glow's picture depends on: its size in pixels, the shape
// where it lies in the picture, the layers and the pixel ratio. Where the
// picture is drawn and at what opacity does not change it.
QString pictureKey(
    const QSize& size, const QPainterPath& shape, const QList<Layer>& layers, qreal devicePixelRatio)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << size << devicePixelRatio << shape;
        for (const Layer& layer : layers)
            out << layer.color << layer.opacity << layer.radius << layer.strokeWidth;
    }
    return QStringLiteral("veyrune-glow:") + QString::fromLatin1(bytes.toBase64());
}

// The layers blurred and added up over a transparent picture of `size`
// (device-independent pixels), `shape` in the picture's coordinates.
QPixmap drawPicture(
    const QSize& size, const QPainterPath& shape, const QList<Layer>& layers, qreal devicePixelRatio)
{
    QImage glow(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(devicePixelRatio);
    glow.fill(Qt::transparent);
    {
        QPainter group(&glow);
        group.setRenderHint(QPainter::Antialiasing);
        for (const Layer& layer : layers) {
            QImage alpha(glow.size(), QImage::Format_Alpha8);
            alpha.setDevicePixelRatio(devicePixelRatio);
            alpha.fill(0);
            {
                QPainter mask(&alpha);
                mask.setRenderHint(QPainter::Antialiasing);
                if (layer.strokeWidth > 0)
                    mask.strokePath(shape, QPen(Qt::black, layer.strokeWidth));
                else
                    mask.fillPath(shape, Qt::black);
            }
            blurAlpha(alpha, qRound(layer.radius * devicePixelRatio / 2.0));
            QImage tinted(glow.size(), QImage::Format_ARGB32_Premultiplied);
            tinted.setDevicePixelRatio(devicePixelRatio);
            QColor color = layer.color;
            color.setAlphaF(float(qBound(0.0, layer.opacity, 1.0)));
            tinted.fill(color);
            {
                QPainter tint(&tinted);
                tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                tint.drawImage(QPointF(0, 0), alpha);
            }
            group.setCompositionMode(QPainter::CompositionMode_Screen);
            group.drawImage(QPointF(0, 0), tinted);
        }
    }
    return QPixmap::fromImage(std::move(glow));
}

} // namespace

void paint(QPainter& painter, const QRectF& area, const QPainterPath& shape, const QList<Layer>& layers,
    qreal opacity, qreal devicePixelRatio)
{
    const QRect pixels = area.toAlignedRect();
    if (opacity <= 0 || pixels.isEmpty() || shape.isEmpty())
        return;
    // A glow is blurred once per look and reused: a pulse only changes the
    // opacity, and every card of a screen shows the same few.
    const QPainterPath placed = shape.translated(-pixels.topLeft());
    const QString key = pictureKey(pixels.size(), placed, layers, devicePixelRatio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = drawPicture(pixels.size(), placed, layers, devicePixelRatio);
        QPixmapCache::insert(key, picture);
    }
    painter.save();
    painter.setOpacity(painter.opacity() * qMin(opacity, 1.0));
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.drawPixmap(QPointF(pixels.topLeft()), picture);
    painter.restore();
}

QList<Layer> sliderLayers(const QColor& color, const QColor& accent, Recipe recipe)
{
    if (recipe == Recipe::Plain)
        return { { color, 0.65, 16 }, { color, 0.3, 32 }, { Qt::white, 0.35, 10 }, { color, 0.15, 18 },
            { color, 0.6, 8, 6 } };
    return { { color, 0.65, 16 }, { color, 0.3, 32 }, { Qt::white, 0.35, 10 }, { accent, 0.15, 18 },
        { color, 0.6, 10, 8 } };
}

QList<Layer> statusLayers(const QColor& color, Recipe recipe)
{
    if (recipe == Recipe::Plain)
        return sliderLayers(color, color, recipe);
    return { { color, 0.3, 16 }, { Qt::white, 0.35, 32 }, { color, 0.15, 10 }, { color, 0.6, 18 },
        { color, 0.65, 8, 6 } };
}

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    const qreal radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace GlowPainter
