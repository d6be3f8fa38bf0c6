#include "CardDelegate.h"

#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHelpEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int RowInsetVertical = 2; // between rows
constexpr int WrapperInset = 4; // beside the card, still part of its click area
constexpr int Padding = 12;
constexpr int Radius = 12;
constexpr int LeadingWidth = 24;
constexpr int ColumnSpacing = 8;
constexpr int DotSize = 10;

// How many lines `text` takes at `width` in `font`, at most `maxLines`, and
// those lines laid out.
struct WrappedText
{
    QStringList lines;
    int lineHeight = 0;
    int height() const { return int(lines.size()) * lineHeight; }
};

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

struct Pill
{
    QString label;
    QColor color;
    QSize size;
};

Pill pillOf(const CardContent::Badge& badge, const QFont& font)
{
    const QFontMetrics metrics(font);
    return { badge.label, badge.color,
        QSize(metrics.horizontalAdvance(badge.label) + 16, metrics.height() + 8) };
}

// Where everything of one card goes inside its rect.
struct CardLayout
{
    QRect card;
    QRect leading;
    QRect title;
    WrappedText titleText;
    int titleIndent = 0; // the markers before the title
    QRect titleSymbol; // null for none
    QRect shared; // null for none
    QRect badges;
    Pill pill;
    QRect pillRect;
    QRectF pending; // null for none
    int levelWidth = 0;
    // A level's symbol and, under it, its dot; null for a level not shown.
    std::array<std::pair<QRectF, QRectF>, 2> levels;
    QRect context;
    QRect description;
    WrappedText descriptionText;
    QRect progressLine;
    int height = 0;
};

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

// Each glow is a blurred copy of the dot: half its strength at the dot's
// edge, fading out over its radius. A ring of full strength would read as a
// bigger, smudged dot reaching up into the symbol.
constexpr std::array<std::pair<qreal, qreal>, 2> Glows { std::pair { 6.0, 0.3 }, std::pair { 3.0, 0.6 } };
constexpr int GlowReach = DotSize / 2 + 6;

void drawGlow(QPainter& painter, const QPointF& dotCenter, const QColor& color)
{
    for (const auto& [radius, opacity] : Glows) {
        const qreal outerRadius = DotSize / 2.0 + radius;
        QRadialGradient glow(dotCenter, outerRadius);
        const auto stop = [&](qreal distance, qreal strength) {
            QColor shade = color;
            shade.setAlphaF(opacity * strength);
            glow.setColorAt(std::clamp((DotSize / 2.0 + distance) / outerRadius, 0.0, 1.0), shade);
        };
        stop(0.0, 0.5);
        stop(radius / 2.0, 0.16);
        stop(radius, 0.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(dotCenter, outerRadius, outerRadius);
    }
}

// A level's dot keeps its own hue, so that white (2) stays apart from gray (1) in every scheme. A
// hue that would not stand out from the card at 3:1 (white, mint or yellow on the light card) shows
// in the middle of a broad ring of its shade that does, as the detail screens' level dot is outlined:
// the ring, most of the dot, is what stands out. The glow takes that shade too, or it would not show.
constexpr qreal DotRing = 2.5;

struct DotLook
{
    QColor fill;
    QColor edge; // the fill where the hue stands out by itself
};

DotLook dotLookOf(const CardContent::Level& level, const QColor& under)
{
    return { level.color, ReadableColor::against(level.color, under, 3.0) };
}

// The symbol sits over the dot's glow, which spreads into the two points between them.
void drawLevel(QPainter& painter, const std::pair<QRectF, QRectF>& place, const CardContent::Level& level,
    const CardLook& look, const DotLook& dot)
{
    const auto& [symbolPlace, dotPlace] = place;
    Symbols::paint(painter, symbolPlace, level.symbol, look.secondaryText());
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot.edge);
    painter.drawEllipse(dotPlace);
    if (dot.edge == dot.fill)
        return;
    painter.setBrush(dot.fill);
    painter.drawEllipse(dotPlace.adjusted(DotRing, DotRing, -DotRing, -DotRing));
}

// The progress line, from the right: the steps symbol, the date with the
// symbol before it, then the progress bar or the foot note with its symbol.
struct FootLayout
{
    QRectF steps; // null for none
    QRect date;
    QString dateText; // elided to fit
    QRectF dateSymbol; // null for none
    QRectF footSymbol; // null for none
    QRect foot; // null for none
    QString footText;
    Qt::Alignment footAlignment = Qt::AlignLeft;
    QRectF track; // null for none
};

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

// `symbolSide`: the foot note's symbol (a reminder's pin), at the caption size.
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

// What the card sits on: the window under the card's tint.
QColor underOf(const CardLook& look)
{
    return ReadableColor::blend(look.palette.color(QPalette::Window), look.surface, look.cardFill().alphaF());
}

QColor selectionOutline(const CardLook& look)
{
    return ReadableColor::against(look.accent, underOf(look), 3.0);
}

// A stretch of the chosen card's outline clear of its symbol and words, for
// the checks to measure the outline by.
QRect selectionOutlineSample(const QRect& card)
{
    return QRect(card.left(), card.center().y() - 3, 2, 6);
}

QRect groupTitleRect(const QRect& row)
{
    return row.adjusted(16, 4, -12, 0);
}

QRect titleRowRect(const QRect& row)
{
    return row.adjusted(16, 0, -12, 0);
}

} // namespace

CardDelegate::CardDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

int CardDelegate::cardHeight(const CardContent& card, int width) const
{
    return layoutOf(card, QRect(0, 0, width, 0), m_look, m_wrapped).height;
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = std::max(option.rect.width(), 200);
    switch (index.data(SidebarListModel::RowTypeRole).value<SidebarListModel::RowType>()) {
    case SidebarListModel::RowType::header:
        return { width, 44 };
    case SidebarListModel::RowType::groupTitle:
        return { width, QFontMetrics(m_look.styled(TextStyle::Size::Caption)).height() + 14 };
    case SidebarListModel::RowType::item:
        break;
    }
    const QVariant card = index.data(SidebarListModel::CardRole);
    if (!card.isValid())
        return { width, QFontMetrics(m_look.font).height() + 20 };
    return { width, cardHeight(card.value<CardContent>(), width) };
}

// A one-line title beside its status pill over the foot line: the card most rows draw.
int CardDelegate::estimatedHeight(int width) const
{
    if (!m_estimate) {
        CardContent plain;
        plain.title = QStringLiteral("M");
        plain.status.label = QStringLiteral("M");
        m_estimate = cardHeight(plain, width);
    }
    return m_estimate;
}

void CardDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto type = index.data(SidebarListModel::RowTypeRole).value<SidebarListModel::RowType>();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (type == SidebarListModel::RowType::groupTitle) {
        painter->setFont(TextStyle::font(TextStyle::Size::Footnote, QFont::DemiBold, m_look.font));
        painter->setPen(m_look.secondaryText());
        painter->drawText(groupTitleRect(option.rect), Qt::AlignLeft | Qt::AlignVCenter,
            index.data(Qt::DisplayRole).toString());
    } else if (type == SidebarListModel::RowType::item) {
        const bool selected = index.data(SidebarListModel::SelectedRole).toBool();
        const QVariant card = index.data(SidebarListModel::CardRole);
        if (card.isValid()) {
            paintCard(*painter, option.rect, card.value<CardContent>(), selected);
        } else {
            // A row of a shared appointment: its title alone.
            painter->setFont(m_look.font);
            painter->setPen(m_look.text());
            painter->drawText(titleRowRect(option.rect), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(m_look.font)
                    .elidedText(
                        index.data(Qt::DisplayRole).toString(), Qt::ElideRight, option.rect.width() - 28));
        }
        if (option.state & QStyle::State_HasFocus) {
            QPen focus(m_look.accent, 1, Qt::DotLine);
            painter->setPen(focus);
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(
                QRectF(option.rect).adjusted(WrapperInset - 1.5, 0.5, -WrapperInset + 1.5, -0.5), Radius,
                Radius);
        }
    }
    painter->restore();
}

void CardDelegate::paintCard(
    QPainter& painter, const QRect& rect, const CardContent& card, bool selected) const
{
    const CardLayout layout = layoutOf(card, rect, m_look, m_wrapped);
    paintShape(painter, layout.card, selected);

    Symbols::paint(painter, layout.leading, card.leadingSymbol, m_look.accent);

    // The title with its markers.
    if (!layout.titleSymbol.isNull())
        Symbols::paint(painter, layout.titleSymbol, card.titleSymbol, m_look.secondaryText());
    if (!layout.shared.isNull())
        Symbols::paint(painter, layout.shared, QStringLiteral("person.2.fill"),
            ColorNames::colorFromName(QStringLiteral("blue")));
    painter.setFont(m_look.font);
    painter.setPen(m_look.text());
    for (qsizetype i = 0; i < layout.titleText.lines.size(); ++i)
        painter.drawText(QRect(layout.title.left(), layout.title.top() + int(i) * layout.titleText.lineHeight,
                             layout.title.width(), layout.titleText.lineHeight),
            Qt::AlignLeft | Qt::AlignVCenter, layout.titleText.lines.at(i));

    // The pill's hue stays; its text takes the shade that reads on the card under the tint.
    const QColor under = underOf(m_look);
    const ReadableColor::Tinted pill = ReadableColor::tinted(layout.pill.color, under);
    const QRectF pillRect(layout.pillRect);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pill.fill);
    painter.drawRoundedRect(pillRect, pillRect.height() / 2, pillRect.height() / 2);
    painter.setFont(m_look.styled(TextStyle::Size::Caption));
    // The caption is small: at one device pixel per point its strokes are mostly smoothed edge,
    // lighter than the ink, so the ink goes further than the bar for the words to read at it.
    painter.setPen(ReadableColor::against(pill.text, pill.fill, 6.0));
    painter.drawText(pillRect, Qt::AlignCenter, layout.pill.label);
    if (!layout.pending.isNull())
        Symbols::paint(
            painter, layout.pending, QStringLiteral("arrow.triangle.2.circlepath"), m_look.secondaryText());
    for (std::size_t place = 0; const auto* level : { &card.priority, &card.difficulty }) {
        const auto& shown = layout.levels[place++];
        if (!*level)
            continue;
        const DotLook dot = dotLookOf(**level, under);
        if (m_look.glow)
            paintGlow(painter, shown.second.center(), dot.edge);
        drawLevel(painter, shown, **level, m_look, dot);
    }

    if (!layout.context.isEmpty()) {
        painter.setFont(m_look.styled(TextStyle::Size::Caption));
        painter.setPen(m_look.secondaryText());
        painter.drawText(layout.context, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(m_look.styled(TextStyle::Size::Caption))
                .elidedText(card.contextLine, Qt::ElideRight, layout.context.width()));
    } else if (!layout.description.isEmpty()) {
        painter.setFont(m_look.styled(TextStyle::Size::Subheadline));
        painter.setPen(m_look.secondaryText());
        for (qsizetype i = 0; i < layout.descriptionText.lines.size(); ++i)
            painter.drawText(QRect(layout.description.left(),
                                 layout.description.top() + int(i) * layout.descriptionText.lineHeight,
                                 layout.description.width(), layout.descriptionText.lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, layout.descriptionText.lines.at(i));
    }

    painter.setFont(m_look.styled(TextStyle::Size::Footnote));
    const FootLayout foot = footOf(card, layout.progressLine,
        QFontMetrics(m_look.styled(TextStyle::Size::Footnote), painter.device()),
        QFontMetrics(m_look.styled(TextStyle::Size::Caption), painter.device()).height());
    if (!foot.steps.isNull())
        Symbols::paint(painter, foot.steps, card.stepsSymbol, m_look.secondaryText());
    painter.setPen(m_look.secondaryText());
    painter.drawText(
        foot.date, (card.dateLeads ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, foot.dateText);
    if (!foot.dateSymbol.isNull())
        Symbols::paint(painter, foot.dateSymbol, card.dateSymbol,
            card.dateSymbolColor.isValid() ? ReadableColor::against(card.dateSymbolColor, under, 3.0)
                                           : m_look.secondaryText());
    if (!foot.foot.isNull()) {
        const QColor color = card.footNote.color.isValid()
            ? ReadableColor::against(card.footNote.color, under)
            : m_look.secondaryText();
        if (!foot.footSymbol.isNull())
            Symbols::paint(painter, foot.footSymbol, card.footSymbol, color);
        painter.setPen(color);
        painter.drawText(foot.foot, foot.footAlignment | Qt::AlignVCenter, foot.footText);
    }
    if (!foot.track.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ReadableColor::track(under, m_look.text()));
        painter.drawRoundedRect(foot.track, 2, 2);
        painter.setBrush(m_look.accent);
        painter.drawRoundedRect(
            QRectF(foot.track.topLeft(), QSizeF(foot.track.width() * *card.progress, foot.track.height())), 2,
            2);
    }
}

void CardDelegate::drawShape(QPainter& painter, const QRect& card, bool selected) const
{
    const QRectF shape = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_look.cardEdge().alpha() ? QPen(m_look.cardEdge(), 1) : Qt::NoPen);
    painter.setBrush(m_look.cardFill());
    painter.drawRoundedRect(shape, Radius, Radius);
    if (selected) {
        // The one sign of the chosen row: it stands out at 3:1 from the card and the window, and
        // lies on whole pixels so the smoothing does not halve it across two.
        painter.setPen(QPen(selectionOutline(m_look), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), Radius, Radius);
    }
}

// The card's smoothed fill and edge, and the levels' glows, cost more than the rest of the card
// together: the raster engine hands the spans of each to other threads and waits for them. A list's
// cards take a few heights at one width and their levels a few colours, so each piece is drawn once and
// copied onto every card, wherever the copy lands on whole pixels (it then matches the piece drawn in
// place).
void CardDelegate::paintPiece(
    QPainter& painter, const QRect& place, Piece piece, QRgb color, const DrawPiece& draw) const
{
    const PieceKey key { piece, color, place.size(),
        painter.paintEngine()->paintDevice()->devicePixelRatio() };
    if (painter.worldTransform().type() > QTransform::TxTranslate || key.ratio != std::floor(key.ratio)) {
        draw(painter, place);
        return;
    }
    auto found = m_pieces.constFind(key);
    if (found == m_pieces.cend()) {
        if (m_pieces.size() >= PiecesKept)
            m_pieces.clear();
        QImage image((QSizeF(key.size) * key.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(key.ratio);
        image.fill(Qt::transparent);
        QPainter drawing(&image);
        drawing.setRenderHint(QPainter::Antialiasing);
        draw(drawing, QRect(QPoint(), key.size));
        drawing.end();
        found = m_pieces.insert(key, image);
    }
    painter.drawImage(place.topLeft(), *found);
}

void CardDelegate::paintShape(QPainter& painter, const QRect& card, bool selected) const
{
    paintPiece(painter, card, selected ? Piece::selectedCard : Piece::card, 0,
        [this, selected](QPainter& on, const QRect& rect) { drawShape(on, rect, selected); });
}

void CardDelegate::paintGlow(QPainter& painter, const QPointF& dotCenter, const QColor& color) const
{
    const QPoint center = dotCenter.toPoint();
    if (QPointF(center) != dotCenter) {
        drawGlow(painter, dotCenter, color);
        return;
    }
    const QRect place(center - QPoint(GlowReach, GlowReach), QSize(2 * GlowReach, 2 * GlowReach));
    paintPiece(painter, place, Piece::glow, color.rgba(),
        [color](QPainter& on, const QRect& rect) { drawGlow(on, QRectF(rect).center(), color); });
}

QList<PaintedMark> CardDelegate::marks(const QRect& rect, const QModelIndex& index) const
{
    switch (index.data(SidebarListModel::RowTypeRole).value<SidebarListModel::RowType>()) {
    case SidebarListModel::RowType::header:
        return {};
    case SidebarListModel::RowType::groupTitle:
        return { PaintedMark::text(groupTitleRect(rect), index.data(Qt::DisplayRole).toString()) };
    case SidebarListModel::RowType::item:
        break;
    }
    const QVariant content = index.data(SidebarListModel::CardRole);
    if (!content.isValid())
        return { PaintedMark::text(titleRowRect(rect), index.data(Qt::DisplayRole).toString()) };
    const auto card = content.value<CardContent>();
    const CardLayout layout = layoutOf(card, rect, m_look, m_wrapped);
    QList<PaintedMark> shown { PaintedMark::mark(layout.leading, card.leadingSymbol),
        PaintedMark::text(layout.title, card.title), PaintedMark::text(layout.pillRect, layout.pill.label) };
    if (index.data(SidebarListModel::SelectedRole).toBool())
        shown.append(
            PaintedMark::mark(selectionOutlineSample(layout.card), QStringLiteral("selection outline")));
    const auto markIf = [&shown](const QRectF& place, const QString& what) {
        if (!place.isNull())
            shown.append(PaintedMark::mark(place.toAlignedRect(), what));
    };
    markIf(layout.titleSymbol, card.titleSymbol);
    markIf(layout.shared, QStringLiteral("shared"));
    markIf(layout.pending, QStringLiteral("pending"));
    for (std::size_t place = 0; const auto* level : { &card.priority, &card.difficulty }) {
        const auto& [symbol, dot] = layout.levels[place++];
        if (!*level)
            continue;
        markIf(symbol, (*level)->symbol);
        markIf(dot, (*level)->accessibleName);
    }
    if (!layout.context.isEmpty())
        shown.append(PaintedMark::text(layout.context, card.contextLine));
    else if (!layout.description.isEmpty())
        shown.append(PaintedMark::text(layout.description, card.description));
    const FootLayout foot
        = footOf(card, layout.progressLine, QFontMetrics(m_look.styled(TextStyle::Size::Footnote)),
            QFontMetrics(m_look.styled(TextStyle::Size::Caption)).height());
    shown.append(PaintedMark::text(foot.date, foot.dateText));
    markIf(foot.steps, card.stepsSymbol);
    markIf(foot.dateSymbol, card.dateSymbol);
    markIf(foot.footSymbol, card.footSymbol);
    if (!foot.foot.isNull())
        shown.append(PaintedMark::text(foot.foot, foot.footText));
    // The track's empty end, clear of the filled part's round end.
    if (!foot.track.isNull()) {
        const qreal filled = foot.track.width() * *card.progress + foot.track.height();
        markIf(foot.track.adjusted(std::min(filled, foot.track.width()), 0, 0, 0),
            QStringLiteral("progress track"));
    }
    return shown;
}

std::optional<std::pair<QRect, QString>> CardDelegate::helpAt(
    const QRect& rect, const QModelIndex& index, const QPoint& at) const
{
    if (index.data(SidebarListModel::RowTypeRole).value<SidebarListModel::RowType>()
        != SidebarListModel::RowType::item)
        return std::nullopt;
    const QVariant content = index.data(SidebarListModel::CardRole);
    if (!content.isValid())
        return std::nullopt;
    const auto card = content.value<CardContent>();
    const CardLayout layout = layoutOf(card, rect, m_look, m_wrapped);
    if (!layout.shared.isNull() && layout.shared.contains(at))
        return std::pair { layout.shared,
            card.sharedHelp.isEmpty() ? QStringLiteral("Shared") : card.sharedHelp };
    if (!layout.pending.isNull() && layout.pending.contains(at) && !card.pendingHelp.isEmpty())
        return std::pair { layout.pending.toAlignedRect(), card.pendingHelp };
    return std::nullopt;
}

bool CardDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (const auto help = helpAt(option.rect, index, event->pos())) {
        QToolTip::showText(event->globalPos(), help->second, view->viewport(), help->first);
        return true;
    }
    QToolTip::hideText();
    return true;
}
