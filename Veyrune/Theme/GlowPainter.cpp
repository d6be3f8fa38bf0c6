#include "GlowPainter.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace GlowPainter {

void blurAlpha(QImage& alpha, int radius)
{
    if (radius <= 0)
        return;
    const int width = alpha.width();
    const int height = alpha.height();
    std::vector<int> line(size_t(qMax(width, height)));
    const auto pass = [&](bool horizontal) {
        const int lines = horizontal ? height : width;
        const int length = horizontal ? width : height;
        for (int l = 0; l < lines; ++l) {
            const auto at
                = [&](int i) -> uchar& { return horizontal ? alpha.scanLine(l)[i] : alpha.scanLine(i)[l]; };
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

void paint(QPainter& painter, const QRectF& area, const QPainterPath& shape, const QList<Layer>& layers,
    qreal opacity, qreal devicePixelRatio)
{
    const QRect pixels = area.toAlignedRect();
    if (opacity <= 0 || pixels.isEmpty() || shape.isEmpty())
        return;
    QImage glow(pixels.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(devicePixelRatio);
    glow.fill(Qt::transparent);
    {
        QPainter group(&glow);
        group.setRenderHint(QPainter::Antialiasing);
        group.translate(-pixels.topLeft());
        for (const Layer& layer : layers) {
            QImage alpha(glow.size(), QImage::Format_Alpha8);
            alpha.setDevicePixelRatio(devicePixelRatio);
            alpha.fill(0);
            {
                QPainter mask(&alpha);
                mask.setRenderHint(QPainter::Antialiasing);
                mask.translate(-pixels.topLeft());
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
            group.drawImage(QPointF(pixels.topLeft()), tinted);
        }
    }
    painter.save();
    painter.setOpacity(painter.opacity() * qMin(opacity, 1.0));
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.drawImage(QPointF(pixels.topLeft()), glow);
    painter.restore();
}

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    const qreal radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace GlowPainter
