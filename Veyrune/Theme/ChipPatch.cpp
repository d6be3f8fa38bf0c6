#include "ChipPatch.h"

#include "ChipPaint.h"

#include <QPainter>

void ChipPatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ChipPaint::patch(
        painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ChipPaint::restFill(palette(), false, false));
}
