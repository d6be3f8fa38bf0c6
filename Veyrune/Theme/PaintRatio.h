#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

// The device pixels per point of what `painter` really paints on. A widget
// rendered into an image or a pixmap (a grab, a graphics effect, a drag
// picture) still names the widget as its device, whose ratio is the screen's;
// a picture made at that ratio would come out blurred on a denser target.
inline qreal paintRatio(const QPainter& painter)
{
    if (const QPaintEngine* engine = painter.paintEngine(); engine && engine->paintDevice())
        return engine->paintDevice()->devicePixelRatio();
    return painter.device() ? painter.device()->devicePixelRatio() : 1.0;
}
