#include "CalendarPainter.h"

#include <QPainter>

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

QFont scaled(const QFont& base, double scale, bool bold)
{
    QFont font = base;
    font.setPointSizeF(std::max(6.0, base.pointSizeF() * scale));
    font.setBold(bold);
    return font;
}

} // namespace

Texts Texts::of(const QFont& base, Look look)
{
    const double scale = styleOf(look).fontScale;
    const QFont title = scaled(base, scale, look != Look::Chip);
    const QFont detail = scaled(base, scale * 0.95, false);
    return { title, detail, QFontMetricsF(title), QFontMetricsF(detail) };
}

QColor inkOn(const QColor& fill, const QPalette& palette)
{
    const QColor seen = blended(fill, fill.alphaF(), palette.color(QPalette::Base));
    return seen.lightnessF() > 0.55 ? QColor(20, 20, 24) : QColor(245, 245, 247);
}

void paintBlock(QPainter& painter, const QRectF& rect, const CalendarEventItem& item, Look look,
    const QPalette& palette, const Texts& texts, const QString& timeText)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const Style style = styleOf(look);
    const QColor color = item.color().isValid() ? item.color() : palette.color(QPalette::Highlight);
    const QColor fill = blended(color, style.fillAlpha * color.alphaF(), palette.color(QPalette::Base));
    const double radius = std::min(style.radius, std::min(rect.width(), rect.height()) / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bar is the colour showing past the fill's leading edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
    painter.setBrush(fill);
    const QRectF body = rect.adjusted(std::min(style.bar, rect.width()), 0, 0, 0);
    painter.drawRoundedRect(body, radius, radius);
    if (body.width() > radius)
        painter.fillRect(QRectF(body.left(), body.top(), radius, body.height()), fill);
    if (item.isAutoScheduled()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, 1, Qt::DashLine));
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF text = rect.adjusted(style.bar + 4, 2, -3, -2);
    if (text.width() <= 4 || text.height() <= 4)
        return;
    painter.setPen(inkOn(fill, palette));
    painter.setFont(texts.title);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        texts.titleMetrics.elidedText(item.displayTitle(), Qt::ElideRight, text.width()));
    if (!timeText.isEmpty() && text.height() >= texts.titleMetrics.height() * 2) {
        painter.setFont(texts.detail);
        painter.drawText(text.adjusted(0, texts.titleMetrics.height(), 0, 0),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            texts.detailMetrics.elidedText(timeText, Qt::ElideRight, text.width()));
    }
}

void paintPeriod(QPainter& painter, const QRectF& rect, const CalendarEventItem& item,
    const QPalette& palette, const Texts& texts)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor ink = palette.color(QPalette::PlaceholderText);
    QColor band = ink;
    band.setAlphaF(0.10);
    painter.fillRect(rect, band);
    QColor hatch = ink;
    hatch.setAlphaF(0.12);
    painter.fillRect(rect, QBrush(hatch, Qt::BDiagPattern));
    if (rect.height() > 16) {
        painter.setPen(ink);
        painter.setFont(texts.detail);
        painter.drawText(
            rect.adjusted(6, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.title());
    }
}

void paintChip(QPainter& painter, const QRectF& rect, const CalendarEventItem& item, const QPalette& palette,
    const Texts& texts)
{
    const QColor color = item.color();
    const QRectF dot(rect.left() + 3, rect.center().y() - 3, 6, 6);
    QColor inside = color;
    if (item.isAutoScheduled())
        inside.setAlphaF(color.alphaF() * 0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(inside);
    painter.setPen(QPen(color, 1, item.isAutoScheduled() ? Qt::DotLine : Qt::SolidLine));
    if (item.isStep())
        painter.drawRect(dot.adjusted(0.5, 0.5, -0.5, -0.5));
    else
        painter.drawEllipse(dot);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setFont(texts.title);
    const QRectF text = rect.adjusted(12, 0, -2, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        texts.titleMetrics.elidedText(item.displayTitle(), Qt::ElideRight, text.width()));
}

} // namespace CalendarPainter
