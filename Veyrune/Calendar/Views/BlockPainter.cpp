#include "BlockPainter.h"

#include "PainterCards.h"
#include "PainterStyle.h"

#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QPainter>
#include <QtMath>

namespace CalendarPainter {

namespace {

// The card under a block's face, outlined as its face says.
CardKey cardOf(const Face& face, Look look)
{
    const Style style = styleOf(look);
    CardKey key { Shape::card, {}, 1, face.color.rgba(), face.fill.rgba(), style.radius, style.bar };
    if (face.edge == Face::Edge::none)
        return key;
    QColor edge = face.color;
    if (face.edge == Face::Edge::dashed && onGrid(look))
        edge.setAlphaF(edge.alphaF() * DashAlpha);
    key.shape = face.edge == Face::Edge::solid ? Shape::outlinedCard : Shape::dashedCard;
    key.edge = edge.rgba();
    key.line = style.line;
    key.dashOn = style.dashOn;
    key.dashOff = style.dashOff;
    return key;
}

// Where a block's title and time stand.
struct BlockTexts
{
    QRectF title;
    QRectF detail;
};

BlockTexts placeTexts(const QRectF& rect, const Face& face, const Texts& texts)
{
    const QRectF area = titleArea(rect, styleOf(texts.look), texts.look, marksStep(texts.look, face));
    if (timeLeads(texts.look)) {
        const double used = leadingTimeWidth(face);
        return { area.adjusted(used, 0, 0, 0), area };
    }
    return { area, area.adjusted(0, texts.titleMetrics.height() + LineGap, 0, 0) };
}

// Where the second line of a day block's title stands.
QRectF secondLine(const QRectF& title, const Texts& texts)
{
    return title.adjusted(0, texts.titleMetrics.height(), 0, 0);
}

} // namespace

void paintBlock(
    QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts, double wordsOpacity)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    paintCard(painter, rect, cardOf(face, texts.look));
    const Style style = styleOf(texts.look);
    const bool step = marksStep(texts.look, face);
    if (step)
        paintCard(painter, stepMark(rect, style),
            { Shape::checklist, {}, 1, face.color.rgba(), face.color.rgba(), 0, 0 });
    const BlockTexts placed = placeTexts(rect, face, texts);
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * wordsOpacity);
    if (!face.title.text().isEmpty()) {
        painter.setPen(face.ink);
        painter.setFont(texts.title);
        drawLine(painter, placed.title, face.title, texts.titleMetrics.height());
        if (!face.titleMore.text().isEmpty())
            drawLine(painter, secondLine(placed.title, texts), face.titleMore, texts.titleMetrics.height());
    }
    if (!face.detail.text().isEmpty()) {
        painter.setPen(face.detailInk);
        painter.setFont(texts.detail);
        drawLine(painter, placed.detail, face.detail, texts.detailMetrics.height());
    }
    painter.setOpacity(opacity);
}

QPixmap dragPreview(const CalendarEventItem& item, const QString& timeText, const QFont& base, qreal ratio)
{
    constexpr double Pad = 8;
    constexpr double Spacing = 2;
    const QFont title = TextStyle::font(TextStyle::Size::Caption, QFont::DemiBold, base);
    const QFont time = TextStyle::font(TextStyle::Size::Caption2, base);
    const QFontMetricsF titleMetrics(title);
    const QFontMetricsF timeMetrics(time);
    const QString name = item.displayTitle();
    const double width
        = std::max(titleMetrics.horizontalAdvance(name), timeMetrics.horizontalAdvance(timeText)) + 2 * Pad;
    const double height = titleMetrics.height() + Spacing + timeMetrics.height() + 2 * Pad;
    QPixmap picture(QSize(qCeil(width * ratio), qCeil(height * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor patch = item.color();
    patch.setAlphaF(patch.alphaF() * 0.9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(patch);
    painter.drawRoundedRect(QRectF(0, 0, width, height), 6, 6);
    painter.setPen(ThemeColors::onFill());
    painter.setFont(title);
    painter.drawText(QPointF(Pad, Pad + titleMetrics.ascent()), name);
    painter.setFont(time);
    painter.drawText(QPointF(Pad, Pad + titleMetrics.height() + Spacing + timeMetrics.ascent()), timeText);
    return picture;
}

QList<PaintedMark> blockMarks(const QRectF& rect, const Face& face, const Texts& texts)
{
    if (rect.width() <= 0 || rect.height() <= 0
        || (face.title.text().isEmpty() && face.detail.text().isEmpty()))
        return {};
    const Style style = styleOf(texts.look);
    const BlockTexts placed = placeTexts(rect, face, texts);
    QList<PaintedMark> shown;
    if (marksStep(texts.look, face))
        shown.append(PaintedMark::mark(stepMark(rect, style).toAlignedRect(), QStringLiteral("checklist")));
    if (!face.title.text().isEmpty())
        shown.append(lineAt(placed.title, face.title, texts.titleMetrics.height()));
    if (!face.titleMore.text().isEmpty())
        shown.append(lineAt(secondLine(placed.title, texts), face.titleMore, texts.titleMetrics.height()));
    if (!face.detail.text().isEmpty())
        shown.append(lineAt(placed.detail, face.detail, texts.detailMetrics.height()));
    return shown;
}

} // namespace CalendarPainter
