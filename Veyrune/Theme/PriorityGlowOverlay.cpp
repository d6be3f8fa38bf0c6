#include "PriorityGlowOverlay.h"

#include "GlowPainter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

qreal PriorityGlowOverlay::opacity() const
{
    if (!inFocus || fraction <= 0)
        return 0;
    // The strong phase asks for more than full opacity; drawing caps it.
    return qMin(1.0, 0.5 + 0.7 * qBound(0.0, glowUp, 1.0));
}

QRectF PriorityGlowOverlay::bar(const QRectF& area) const
{
    const qreal track = area.width() - 2 * trackInset;
    const qreal fill = track < 0 ? 0 : qBound(0.0, fraction, 1.0) * track;
    return QRectF(area.left() + trackInset, area.center().y() - barHeight / 2, fill, barHeight);
}

namespace {

// How far the glow fades out: the band's edge blurred over this many points.
constexpr qreal Fade = 8;

// A gradient from clear at `clearAt` through half at `halfAt` to opaque at
// `opaqueAt`, along one axis.
void fadeStops(QLinearGradient& gradient, qreal clearAt, qreal halfAt, qreal opaqueAt, qreal length)
{
    const auto stop = [&](qreal at, qreal alpha) {
        gradient.setColorAt(qBound(0.0, at / length, 1.0), QColor(0, 0, 0, qRound(alpha * 255)));
    };
    stop(clearAt, 0);
    stop(halfAt, 0.5);
    stop(opaqueAt, 1);
}

} // namespace

void PriorityGlowOverlay::paint(QPainter& painter, const QRectF& area, qreal devicePixelRatio) const
{
    const qreal shown = opacity();
    const QRectF filled = bar(area);
    const QRect pixels = area.toAlignedRect();
    if (shown <= 0 || filled.width() <= 0 || pixels.isEmpty())
        return;
    QImage layer(pixels.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatio);
    layer.fill(Qt::transparent);
    QPainter glow(&layer);
    glow.setRenderHint(QPainter::Antialiasing);
    glow.translate(-pixels.topLeft());
    GlowPainter::paint(glow, area, GlowPainter::capsule(filled),
        GlowPainter::sliderLayers(color, accent, recipe), shown, devicePixelRatio);
    // The glow fades out above and below the track through a soft band (the
    // track and 12 points on each side, its edge blurred), and towards the
    // ends of the area it may draw in: a hard cut would show as a box.
    glow.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const QRectF whole(pixels);
    const qreal half = (barHeight + 24) / 2;
    const qreal middle = filled.center().y() - whole.top();
    QLinearGradient across(whole.topLeft(), whole.bottomLeft());
    const qreal height = whole.height();
    const auto alphaAt = [&](qreal fromMiddle) {
        QColor shade(0, 0, 0);
        shade.setAlphaF(float(qBound(0.0, 0.5 - (fromMiddle - half) / (2 * Fade), 1.0)));
        return shade;
    };
    for (const qreal y : { 0.0, middle - half - Fade, middle - half, middle - half + Fade, middle,
             middle + half - Fade, middle + half, middle + half + Fade, height })
        across.setColorAt(qBound(0.0, y / height, 1.0), alphaAt(std::abs(y - middle)));
    glow.fillRect(whole, across);
    QLinearGradient along(whole.topLeft(), whole.topRight());
    const qreal width = whole.width();
    fadeStops(along, 0, Fade / 2, Fade, width);
    fadeStops(along, width, width - Fade / 2, width - Fade, width);
    glow.fillRect(whole, along);
    glow.end();

    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.drawImage(QPointF(pixels.topLeft()), layer);
    painter.restore();
}
