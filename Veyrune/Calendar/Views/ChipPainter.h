#pragma once

#include "PainterFace.h"

#include "Veyrune/Theme/PaintedMarks.h"

#include <QRectF>

class QPainter;

// The one-line chips of the month view and of the all-day rows.
namespace CalendarPainter {

// A one-line chip: a dot (a checklist for steps; in the month dotted when auto-scheduled) and
// the display title, in the painter's pen and font: a view sets the window's
// text colour and the chip look's title font once for all its chips.
void paintChip(
    QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts, const ChipMark& mark);
QList<PaintedMark> chipMarks(const QRectF& rect, const Face& face, const Texts& texts, const ChipMark& mark);

} // namespace CalendarPainter
