#include "ChipPainter.h"

#include "PainterCards.h"
#include "PainterStyle.h"

#include <QPainter>

namespace CalendarPainter {

namespace {

QRectF chipDot(const QRectF& chip)
{
    return { chip.left() + 3, chip.center().y() - 3, 6, 6 };
}

QRectF chipText(const QRectF& chip)
{
    return chip.adjusted(12, 0, -2, 0);
}

} // namespace

void paintChip(QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts)
{
    const QRectF dot = chipDot(rect);
    QColor inside = face.color;
    if (face.autoScheduled)
        inside.setAlphaF(face.color.alphaF() * 0.5);
    // A step is marked as a checklist whoever placed it; only a whole item's dot tells the auto-scheduler's.
    const Shape mark = face.step ? Shape::checklist : (face.autoScheduled ? Shape::dottedDot : Shape::dot);
    paintCard(painter, dot.adjusted(-1, -1, 1, 1), { mark, {}, 1, face.color.rgba(), inside.rgba(), 0, 0 });
    const QRectF text = chipText(rect);
    // Centred on the chip's height as a line drawn into it would be.
    const double top = text.top() + (text.height() - texts.titleMetrics.height()) / 2;
    painter.drawStaticText(QPointF(text.left(), top), face.title);
}

QList<PaintedMark> chipMarks(const QRectF& rect, const Face& face, const Texts& texts)
{
    const QRectF text = chipText(rect);
    const double top = text.top() + (text.height() - texts.titleMetrics.height()) / 2;
    return { PaintedMark::mark(chipDot(rect).toAlignedRect(),
                 face.step ? QStringLiteral("checklist") : QStringLiteral("dot")),
        lineAt(QRectF(text.left(), top, text.width(), texts.titleMetrics.height()), face.title,
            texts.titleMetrics.height()) };
}

} // namespace CalendarPainter
