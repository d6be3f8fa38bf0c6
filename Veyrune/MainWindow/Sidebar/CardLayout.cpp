#include "CardLayout.h"

#include "Veyrune/Theme/TextStyle.h"

#include <QTextLayout>

#include <algorithm>

namespace SidebarCard {

namespace {

constexpr int RowInsetVertical = 2; // between rows
constexpr int Padding = 12;
constexpr int LeadingWidth = 24;
constexpr int ColumnSpacing = 8;

// Most lines a card's wrapped texts keep before the oldest are let go.
constexpr qsizetype WrappedKept = 4096;

WrappedText wrap(
    const QString& text, const QFont& font, int width, int maxLines, CardDelegate::WrappedLines& kept)
{
    WrappedText wrapped;
    const QFontMetrics metrics(font);
    wrapped.lineHeight = metrics.height();
    if (text.isEmpty() || width <= 0)
        return wrapped;
    // A card is measured before it is drawn, and drawn again on every frame it stays on screen: its
    // text is shaped once for its font and width.
    const QString key = font.key() + QChar(0x1f) + QString::number(width) + QChar(0x1f)
        + QString::number(maxLines) + QChar(0x1f) + text;
    if (const auto found = kept.constFind(key); found != kept.cend()) {
        wrapped.lines = *found;
        return wrapped;
    }
    if (kept.size() >= WrappedKept)
        kept.clear();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool last = n == maxLines - 1;
        QString piece = text.mid(line.textStart(), last ? -1 : line.textLength());
        if (last)
            piece = metrics.elidedText(piece.simplified(), Qt::ElideRight, width);
        wrapped.lines.append(piece);
    }
    layout.endLayout();
    kept.insert(key, wrapped.lines);
    return wrapped;
}

Pill pillOf(const CardContent::Badge& badge, const QFont& font)
{
    const QFontMetrics metrics(font);
    return { badge.label, badge.color,
        QSize(metrics.horizontalAdvance(badge.label) + 16, metrics.height() + 8) };
}

// The sharing and step markers before the title.
void placeMarkers(CardLayout& layout, const CardContent& card, int markerSize)
{
    int x = layout.title.left() - layout.titleIndent;
    const int y = layout.title.top() + (layout.titleText.lineHeight - markerSize) / 2;
    if (!card.titleSymbol.isEmpty()) {
        layout.titleSymbol = QRect(x, y, markerSize, markerSize);
        x += markerSize + 4;
    }
    if (card.shared)
        layout.shared = QRect(x, y, markerSize, markerSize);
}

// The badge group, from the left: status pill, sync marker, levels.
void placeBadges(CardLayout& layout, const CardContent& card, const CardLook& look)
{
    int x = layout.badges.left();
    layout.pillRect = QRect(QPoint(x, layout.badges.top()), layout.pill.size);
    x += layout.pill.size.width();
    if (card.pending) {
        const int size = QFontMetrics(look.styled(TextStyle::Size::Footnote)).height();
        x += 8;
        const int middle = layout.badges.top() + layout.pill.size.height() / 2;
        layout.pending = QRectF(x, middle - size / 2.0, size, size);
        x += size;
    }
    const int symbolSize = QFontMetrics(look.styled(TextStyle::Size::Caption2)).height();
    std::size_t place = 0;
    for (const auto* level : { &card.priority, &card.difficulty }) {
        ++place;
        if (!*level)
            continue;
        x += 8;
        const int middle = x + layout.levelWidth / 2;
        const int top = layout.badges.top();
        layout.levels[place - 1] = { QRectF(middle - symbolSize / 2.0, top, symbolSize, symbolSize),
            QRectF(middle - DotSize / 2.0, top + symbolSize + 2, DotSize, DotSize) };
        x += layout.levelWidth;
    }
}

// The streak first, then what is left at the trailing edge.
FootLayout leadingDateFootOf(const CardContent& card, const QRect& line, const QFontMetrics& footnote)
{
    FootLayout foot;
    int left = line.left();
    const int right = line.right() + 1;
    if (!card.dateSymbol.isEmpty()) {
        const int size = footnote.height() - 2;
        foot.dateSymbol = QRectF(left, line.center().y() - size / 2.0, size, size);
        left += size + 4;
    }
    const int dateWidth = std::max(0, std::min(footnote.horizontalAdvance(card.dateLabel) + 4, right - left));
    foot.date = QRect(left, line.top(), dateWidth, line.height());
    foot.dateText = footnote.elidedText(card.dateLabel, Qt::ElideRight, dateWidth);
    left += dateWidth + 8;
    if (!card.footNote.label.isEmpty() && right > left) {
        foot.foot = QRect(left, line.top(), right - left, line.height());
        foot.footText = footnote.elidedText(card.footNote.label, Qt::ElideRight, right - left);
        foot.footAlignment = Qt::AlignRight;
    }
    return foot;
}

} // namespace

CardLayout layoutOf(
    const CardContent& card, const QRect& bounds, const CardLook& look, CardDelegate::WrappedLines& kept)
{
    CardLayout layout;
    layout.card = bounds.adjusted(WrapperInset, RowInsetVertical, -WrapperInset, -RowInsetVertical);
    const QRect inner = layout.card.adjusted(Padding, Padding, -Padding, -Padding);
    // The kind's symbol at the title 3 size, centred in its column.
    const int leadingSide = QFontMetrics(look.styled(TextStyle::Size::Title3)).height();
    layout.leading
        = QRect(inner.left() + (LeadingWidth - leadingSide) / 2, inner.top() + 2, leadingSide, leadingSide);
    const int columnLeft = inner.left() + LeadingWidth + 12;
    const int columnWidth = inner.right() + 1 - columnLeft;

    // The badge group keeps its natural width; the title takes what is left.
    layout.pill = pillOf(card.status, look.styled(TextStyle::Size::Caption));
    const int caption2 = QFontMetrics(look.styled(TextStyle::Size::Caption2)).height();
    const int levelHeight = caption2 + 2 + DotSize;
    layout.levelWidth = std::max(DotSize, caption2);
    int badgeWidth = layout.pill.size.width();
    int badgeHeight = layout.pill.size.height();
    if (card.pending)
        badgeWidth += 8 + QFontMetrics(look.styled(TextStyle::Size::Footnote)).height();
    for (const auto* level : { &card.priority, &card.difficulty }) {
        if (*level) {
            badgeWidth += 8 + layout.levelWidth;
            badgeHeight = std::max(badgeHeight, levelHeight);
        }
    }
    const int markerSize = QFontMetrics(look.styled(TextStyle::Size::Caption)).height();
    layout.titleIndent
        = (card.titleSymbol.isEmpty() ? 0 : markerSize + 4) + (card.shared ? markerSize + 4 : 0);
    const int titleWidth = std::max(40, columnWidth - badgeWidth - 8 - layout.titleIndent);
    layout.titleText = wrap(card.title, look.font, titleWidth, 2, kept);
    const int titleHeight = std::max(layout.titleText.height(), badgeHeight);
    layout.title = QRect(columnLeft + layout.titleIndent, inner.top(), titleWidth, titleHeight);
    layout.badges = QRect(inner.right() + 1 - badgeWidth, inner.top(), badgeWidth, badgeHeight);
    placeMarkers(layout, card, markerSize);
    placeBadges(layout, card, look);

    int y = inner.top() + titleHeight + ColumnSpacing;
    if (!card.contextLine.isEmpty()) {
        const int height = QFontMetrics(look.styled(TextStyle::Size::Caption)).height();
        layout.context = QRect(columnLeft, y, columnWidth, height);
        y += height + ColumnSpacing;
    } else if (!card.description.isEmpty()) {
        layout.descriptionText
            = wrap(card.description, look.styled(TextStyle::Size::Subheadline), columnWidth, 2, kept);
        layout.description = QRect(columnLeft, y, columnWidth, layout.descriptionText.height());
        y += layout.descriptionText.height() + ColumnSpacing;
    }
    const int lineHeight = QFontMetrics(look.styled(TextStyle::Size::Footnote)).height();
    layout.progressLine = QRect(columnLeft, y, columnWidth, lineHeight);
    y += lineHeight;
    layout.height = (y - bounds.top()) + Padding + RowInsetVertical;
    layout.card.setBottom(bounds.top() + layout.height - RowInsetVertical - 1);
    return layout;
}

FootLayout footOf(const CardContent& card, const QRect& line, const QFontMetrics& footnote, int symbolSide)
{
    if (card.dateLeads && !card.progress && card.stepsSymbol.isEmpty())
        return leadingDateFootOf(card, line, footnote);
    FootLayout foot;
    // A little slack: metrics of the screen and of the device drawn on round differently.
    int dateWidth = footnote.horizontalAdvance(card.dateLabel) + 4;
    const int stepsSize = card.stepsSymbol.isEmpty() ? 0 : footnote.height();
    int right = line.right() + 1;
    if (stepsSize) {
        foot.steps = QRectF(right - stepsSize, line.top(), stepsSize, stepsSize);
        right -= stepsSize + 8;
    }
    dateWidth = std::min(dateWidth, right - line.left());
    foot.date = QRect(right - dateWidth, line.top(), dateWidth, line.height());
    foot.dateText = footnote.elidedText(card.dateLabel, Qt::ElideRight, dateWidth);
    if (!card.dateSymbol.isEmpty()) {
        const int size = footnote.height() - 2;
        const int textLeft = right - std::min(footnote.horizontalAdvance(card.dateLabel) + 4, dateWidth);
        foot.dateSymbol = QRectF(textLeft - size - 4, line.center().y() - size / 2.0, size, size);
        dateWidth += size + 4;
    }
    if (!card.footNote.label.isEmpty() && !card.progress) {
        int left = line.left();
        if (!card.footSymbol.isEmpty()) {
            foot.footSymbol = QRectF(left, line.center().y() - symbolSide / 2.0, symbolSide, symbolSide);
            left += symbolSide + 4;
        }
        const int width = right - dateWidth - 8 - left;
        foot.foot = QRect(left, line.top(), width, line.height());
        foot.footText = footnote.elidedText(card.footNote.label, Qt::ElideRight, width);
    }
    const int barRight = right - dateWidth - 8;
    if (card.progress && barRight > line.left() + 8)
        foot.track = QRectF(line.left(), line.center().y() - 2.0, barRight - line.left(), 4.0);
    return foot;
}

} // namespace SidebarCard
