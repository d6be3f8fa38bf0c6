#include "CardDelegate.h"
#include "CardLayout.h"

#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHelpEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRadialGradient>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace SidebarCard;

constexpr int Radius = 12;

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
