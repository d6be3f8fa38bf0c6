#include "PeriodPainter.h"

#include "PainterCards.h"
#include "PainterStyle.h"

#include <QPainter>

namespace CalendarPainter {

namespace {

// A sleep or unavailable period's card: the week's a size smaller than the day's.
CardKey periodCard(const Face& face, Look look)
{
    CardKey key { Shape::period, {}, 1, face.color.rgba(), face.fill.rgba(), styleOf(look).radius, 0 };
    key.line = look == Look::WeekBlock ? 0.5 : 1;
    return key;
}

} // namespace

void paintPeriod(QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    paintCard(painter, rect, periodCard(face, texts.look));
    if (!face.title.text().isEmpty()) {
        painter.setPen(face.ink);
        painter.setFont(texts.detail);
        drawLine(painter, textArea(rect, styleOf(texts.look), texts.look), face.title,
            texts.detailMetrics.height());
    }
}

QList<PaintedMark> periodMarks(const QRectF& rect, const Face& face, const Texts& texts)
{
    if (rect.width() <= 0 || rect.height() <= 0 || face.title.text().isEmpty())
        return {};
    return { lineAt(
        textArea(rect, styleOf(texts.look), texts.look), face.title, texts.detailMetrics.height()) };
}

} // namespace CalendarPainter
