#include "PainterStyle.h"

#include "Veyrune/Theme/State/ReadableColor.h"

#include <QPainter>

namespace CalendarPainter {

Style styleOf(Look look)
{
    using enum TextStyle::Size;
    switch (look) {
    case Look::DayBlock:
        return { 0.6, 4, 0, Caption, Caption2, 2, 5, 3 };
    case Look::WeekBlock:
        return { 0.6, 3, 0, Caption2, Caption2, 1.5, 4, 2 };
    case Look::Chip:
    case Look::MonthChip:
        return { 0, 0, 0, Caption2, Caption2, 1, 4, 2 };
    case Look::AllDayRow:
        return { 0.15, 4, 3, Caption, Caption2, 1, 4, 2 };
    }
    return { 0.3, 4, 3, Caption, Caption2, 1, 4, 2 };
}

QColor blended(const QColor& over, double alpha, const QColor& base)
{
    return ReadableColor::blend(base, over, alpha);
}

bool onGrid(Look look)
{
    return look == Look::DayBlock || look == Look::WeekBlock;
}

QColor wordsOn(const QColor& ink, const QColor& ground)
{
    return ReadableColor::against(ReadableColor::blend(ground, QColor(ink.rgb()), ink.alphaF()), ground);
}

QRectF textArea(const QRectF& rect, const Style& style, Look look)
{
    if (look == Look::DayBlock)
        return rect.adjusted(4, 4, -4, -4);
    if (look == Look::WeekBlock)
        return rect.adjusted(2, 2, -2, -2);
    return rect.adjusted(style.bar + 4, 2, -3, -2);
}

bool marksStep(Look look, const Face& face)
{
    return look == Look::AllDayRow && face.step;
}

QRectF stepMark(const QRectF& rect, const Style& style)
{
    return { rect.left() + style.bar + 4, rect.center().y() - 4, 8, 8 };
}

QRectF titleArea(const QRectF& rect, const Style& style, Look look, bool step)
{
    return textArea(rect, style, look).adjusted(step ? 12 : 0, 0, 0, 0);
}

bool timeLeads(Look look)
{
    return look == Look::DayBlock;
}

// The gap between a day block's time and its title.
constexpr double TimeGap = 4;

double leadingTimeWidth(const Face& face)
{
    return face.detail.text().isEmpty() ? 0 : face.detail.size().width() + TimeGap;
}

void drawLine(QPainter& painter, const QRectF& area, const QStaticText& text, double lineHeight)
{
    if (area.height() >= lineHeight) {
        painter.drawStaticText(area.topLeft(), text);
        return;
    }
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawStaticText(area.topLeft(), text);
    painter.restore();
}

PaintedMark lineAt(const QRectF& area, const QStaticText& text, double lineHeight)
{
    const QSizeF size(std::min(text.size().width(), area.width()), std::min(lineHeight, area.height()));
    return PaintedMark::text(QRectF(area.topLeft(), size).toAlignedRect(), text.text());
}

} // namespace CalendarPainter
