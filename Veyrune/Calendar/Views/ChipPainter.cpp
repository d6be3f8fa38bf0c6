#include "ChipPainter.h"

#include "PainterCards.h"
#include "PainterStyle.h"

#include <QPainter>

namespace CalendarPainter {

namespace {

QRectF chipDot(const QRectF& chip, const ChipMark& mark)
{
    return { chip.left() + mark.leading, chip.center().y() - mark.side / 2, mark.side, mark.side };
}

QRectF chipText(const QRectF& chip, const ChipMark& mark)
{
    return chip.adjusted(mark.titleInset(), 0, -2, 0);
}

} // namespace

void paintChip(
    QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts, const ChipMark& mark)
{
    const QRectF dot = chipDot(rect, mark);
    // A step is marked as a checklist whoever placed it; only a whole item's
    // dot in the month tells the auto-scheduler's, a week's all-day dot is
    // filled alike for every item.
    const bool dotted = face.autoScheduled && texts.look == Look::MonthChip;
    QColor inside = face.color;
    if (dotted)
        inside.setAlphaF(face.color.alphaF() * 0.5);
    const Shape shape = face.step ? Shape::checklist : (dotted ? Shape::dottedDot : Shape::dot);
    paintCard(painter, dot.adjusted(-1, -1, 1, 1), { shape, {}, 1, face.color.rgba(), inside.rgba(), 0, 0 });
    const QRectF text = chipText(rect, mark);
    // Centred on the chip's height as a line drawn into it would be.
    const double top = text.top() + (text.height() - texts.titleMetrics.height()) / 2;
    painter.drawStaticText(QPointF(text.left(), top), face.title);
}

QList<PaintedMark> chipMarks(const QRectF& rect, const Face& face, const Texts& texts, const ChipMark& mark)
{
    const QRectF text = chipText(rect, mark);
    const double top = text.top() + (text.height() - texts.titleMetrics.height()) / 2;
    return { PaintedMark::mark(chipDot(rect, mark).toAlignedRect(),
                 face.step ? QStringLiteral("checklist") : QStringLiteral("dot")),
        lineAt(QRectF(text.left(), top, text.width(), texts.titleMetrics.height()), face.title,
            texts.titleMetrics.height()) };
}

} // namespace CalendarPainter
