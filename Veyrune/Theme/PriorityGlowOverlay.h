#pragma once

#include "GlowPainter.h"

#include <QColor>
#include <QRectF>

class QPainter;

// The glow along the filled part of a level slider's track: a bar as long as
// the filled part, glowing in the level's colour (with a touch of white and
// of the accent) and faded out above and below the track. It shows only in
// focus and with something filled; its strong phase is brighter.
struct PriorityGlowOverlay
{
    // The filled part of the track, 0 to 1.
    qreal fraction = 0;
    QColor color;
    qreal barHeight = 6;
    // Where the track starts and ends inside the area.
    qreal trackInset = 8;
    bool inFocus = false;
    // 0 (calm) to 1 (strong): the pulse's phase.
    qreal glowUp = 0;
    QColor accent;
    GlowPainter::Recipe recipe = GlowPainter::Recipe::Accented;

    // 0 when nothing glows; 0.5 calm to 1 strong otherwise.
    qreal opacity() const;
    // The bar the glow surrounds, in `area`.
    QRectF bar(const QRectF& area) const;
    void paint(QPainter& painter, const QRectF& area, qreal devicePixelRatio) const;
};
