#include "CalendarPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace CalendarPainter {

namespace {

struct Style
{
    double fillAlpha;
    double radius;
    double bar;
    double fontScale;
};

Style styleOf(Look look)
{
    switch (look) {
    case Look::DayBlock:
        return { 0.28, 6, 4, 0.9 };
    case Look::WeekBlock:
        return { 0.32, 4, 3, 0.8 };
    case Look::Chip:
        return { 0, 0, 0, 0.75 };
    }
    return { 0.3, 4, 3, 0.85 };
}

QColor blended(const QColor& over, double alpha, const QColor& base)
{
    const QColor o = over.toRgb();
    const QColor b = base.toRgb();
    return QColor::fromRgbF(o.redF() * alpha + b.redF() * (1 - alpha),
        o.greenF() * alpha + b.greenF() * (1 - alpha), o.blueF() * alpha + b.blueF() * (1 - alpha));
}

QFont scaled(const QPainter& painter, double scale, bool bold)
{
    QFont font = painter.font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * scale));
    font.setBold(bold);
    return font;
}

} // namespace

QColor inkOn(const QColor& fill, const QPalette& palette)
{
    const QColor seen = blended(fill, fill.alphaF(), palette.color(QPalette::Base));
    return seen.lightnessF() > 0.55 ? QColor(20, 20, 24) : QColor(245, 245, 247);
}

void paintBlock(QPainter& painter, const QRectF& rect, const CalendarEventItem& item, Look look,
    const QPalette& palette, const QString& timeText)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const Style style = styleOf(look);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = item.color().isValid() ? item.color() : palette.color(QPalette::Highlight);
    const QColor fill = blended(color, style.fillAlpha * color.alphaF(), palette.color(QPalette::Base));
    QPainterPath shape;
    shape.addRoundedRect(rect, style.radius, style.radius);
    painter.fillPath(shape, fill);
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(
        QRectF(rect.left(), rect.top(), std::min(style.bar, rect.width()), rect.height()), color);
    painter.restore();
    if (item.isAutoScheduled()) {
        QPen dashed(color, 1, Qt::DashLine);
        painter.setPen(dashed);
        painter.drawPath(shape);
    }
    const QRectF text = rect.adjusted(style.bar + 4, 2, -3, -2);
    if (text.width() > 4 && text.height() > 4) {
        painter.setPen(inkOn(fill, palette));
        painter.setFont(scaled(painter, style.fontScale, true));
        const QFontMetricsF metrics(painter.font());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            metrics.elidedText(item.displayTitle(), Qt::ElideRight, text.width()));
        if (!timeText.isEmpty() && text.height() >= metrics.height() * 2) {
            painter.setFont(scaled(painter, style.fontScale * 0.95, false));
            painter.drawText(text.adjusted(0, metrics.height(), 0, 0),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                QFontMetricsF(painter.font()).elidedText(timeText, Qt::ElideRight, text.width()));
        }
    }
    painter.restore();
}

void paintPeriod(
    QPainter& painter, const QRectF& rect, const CalendarEventItem& item, const QPalette& palette)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    const QColor ink = palette.color(QPalette::PlaceholderText);
    QColor band = ink;
    band.setAlphaF(0.10);
    painter.fillRect(rect, band);
    QColor hatch = ink;
    hatch.setAlphaF(0.12);
    painter.fillRect(rect, QBrush(hatch, Qt::BDiagPattern));
    if (rect.height() > 16) {
        painter.setPen(palette.color(QPalette::PlaceholderText));
        painter.setFont(scaled(painter, 0.8, false));
        painter.drawText(
            rect.adjusted(6, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.title());
    }
    painter.restore();
}

void paintChip(QPainter& painter, const QRectF& rect, const CalendarEventItem& item, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = item.color();
    const QRectF dot(rect.left() + 3, rect.center().y() - 3, 6, 6);
    QColor inside = color;
    if (item.isAutoScheduled())
        inside.setAlphaF(color.alphaF() * 0.5);
    painter.setBrush(inside);
    painter.setPen(QPen(color, 1, item.isAutoScheduled() ? Qt::DotLine : Qt::SolidLine));
    if (item.isStep())
        painter.drawRect(dot.adjusted(0.5, 0.5, -0.5, -0.5));
    else
        painter.drawEllipse(dot);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setFont(scaled(painter, styleOf(Look::Chip).fontScale, false));
    const QRectF text = rect.adjusted(12, 0, -2, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(painter.font()).elidedText(item.displayTitle(), Qt::ElideRight, text.width()));
    painter.restore();
}

} // namespace CalendarPainter
