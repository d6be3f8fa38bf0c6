#include "PriorityGlowOverlay.h"

#include "GlowPainter.h"

#include <QPainter>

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

void PriorityGlowOverlay::paint(QPainter& painter, const QRectF& area, qreal devicePixelRatio) const
{
    const qreal shown = opacity();
    const QRectF filled = bar(area);
    if (shown <= 0 || filled.width() <= 0)
        return;
    // The band the glow may fill: the track and 12 pixels above and below it.
    painter.save();
    painter.setClipRect(
        QRectF(area.left(), filled.center().y() - (barHeight + 24) / 2, area.width(), barHeight + 24));
    GlowPainter::paint(painter, area, GlowPainter::capsule(filled),
        { { color, 0.65, 16 }, { color, 0.3, 32 }, { Qt::white, 0.35, 10 }, { accent, 0.15, 18 },
            { color, 0.6, 10, 8 } },
        shown, devicePixelRatio);
    painter.restore();
}
