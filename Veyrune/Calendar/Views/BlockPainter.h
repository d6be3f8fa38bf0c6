#pragma once

#include "PainterFace.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Theme/PaintedMarks.h"

#include <QPixmap>
#include <QRectF>

class QPainter;

// The timed blocks of the grids and the rows of the all-day header.
namespace CalendarPainter {

// What a day block's drag carries under the pointer: its title over its
// time, in white on a rounded patch of its colour.
QPixmap dragPreview(const CalendarEventItem& item, const QString& timeText, const QFont& base, qreal ratio);
// A block: a fill of the item's colour (an all-day row's with a bar on its
// leading edge), outlined in its colour on today and in dashes when the
// auto-scheduler placed it, its title and (where room allows) its time.
// A dragged block's words fade (`wordsOpacity`) while its card keeps its colour.
void paintBlock(
    QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts, double wordsOpacity = 1);
// Where those paint a face's words and marks, for the contrast checks.
QList<PaintedMark> blockMarks(const QRectF& rect, const Face& face, const Texts& texts);

} // namespace CalendarPainter
