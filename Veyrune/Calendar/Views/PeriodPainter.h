#pragma once

#include "PainterFace.h"

#include "Veyrune/Theme/PaintedMarks.h"

#include <QRectF>

class QPainter;

// The sleep and unavailable bands of the grids.
namespace CalendarPainter {

// Sleep and unavailable periods: a quiet gray band with their label.
void paintPeriod(QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts);
QList<PaintedMark> periodMarks(const QRectF& rect, const Face& face, const Texts& texts);

} // namespace CalendarPainter
