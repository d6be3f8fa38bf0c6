#include "UnscheduledRowDelegate.h"

#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/ChipFlowLayout.h"
#include "Veyrune/Theme/ChipPaint.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/LevelColor.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"
#include "Veyrune/Unscheduled/State/UnscheduledListModel.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using Part = UnscheduledRowDelegate::Part;
using Model = UnscheduledListModel;

constexpr int Padding = 12; // inside the card
constexpr int LineGap = 8; // between the main line and the chips
constexpr int KindSymbol = 18;
constexpr int KindColumn = 20;
constexpr int ColumnGap = 12; // between the symbol, the texts and the handle
constexpr int TitleGap = 4; // between the title and the line under it
constexpr int TitleFrame = 1; // round a link's words, as round a push button's
constexpr int InfoGap = 8; // between the kind's words and the levels
constexpr int LevelSymbol = 10;
constexpr int LevelDot = 8;
constexpr int LevelGap = 2;
constexpr int Handle = 12;
constexpr int ControlGap = 12; // between chips, and between their rows
constexpr int ControlSymbol = 11;
constexpr int CaptionGap = 8; // between a chip's symbol, caption and chip
constexpr int ColumnLabelGap = 4; // between a caption and the chip under it
constexpr int ChipPadX = 12;
constexpr int ChipPadY = 6;
constexpr double ChipOpacity = 0.15; // of the secondary colour
constexpr qreal CardRadius = 8;
constexpr int TitleLines = 2; // a longer title is cut on its second line

struct Level
{
    QRect symbolRect;
    QRect dotRect;
    QString symbol;
    QColor dot;
    QString name;

    QRect rect() const { return symbolRect.united(dotRect); }
};

struct Control
{
    Part part;
    QString symbol;
    QString caption;
    QString chosen;
    QRect symbolRect;
    QRect captionRect;
    QRect chip;
};

// Where everything of one row goes inside its rect.
struct RowGeometry
{
    QRect card;
    QRect kindSymbol;
    QRect title;
    QRect titleWords; // inside the link's frame
    int titleLines = 1;
    QRect kind;
    QList<Level> levels;
    QRect handle;
    QList<Control> controls;
    int height = 0; // of the whole row, its gap included
};

} // namespace

// The fonts and measures every row shares, for the list's font: a long list
// asks for every row's height, which then shapes no words but a row's title.
struct UnscheduledRowDelegate::Metrics
{
    explicit Metrics(const QFont& font)
        : base(font)
        , title(TextStyle::font(TextStyle::Size::Subheadline, font))
        , caption2(TextStyle::font(TextStyle::Size::Caption2, font))
        , caption(TextStyle::font(TextStyle::Size::Caption, font))
        , titleHeight(QFontMetrics(title).height())
        , caption2Height(labelSize(caption2, QStringLiteral("X")).height())
        , captionHeight(QFontMetrics(caption).height())
    { }

    // A line of words in `font` as a label measures it: with the font's leading.
    static QSize labelSize(const QFont& font, const QString& words)
    {
        return QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), 0, words).size();
    }

    // The chips' captions and words come back on every row: each is measured once.
    int captionWidth(const QString& words) const { return measured(m_captions, caption2, words, false); }
    int chipWidth(const QString& words) const { return measured(m_chips, caption, words, true); }

    QFont base;
    QFont title;
    QFont caption2; // the kind's words and the chips' captions
    QFont caption; // the chips' words
    int titleHeight;
    int caption2Height;
    int captionHeight;
    // A card's height by its width and chips' words.
    mutable QHash<QString, int> cardHeights;

private:
    static int measured(QHash<QString, int>& known, const QFont& font, const QString& words, bool chip)
    {
        auto found = known.constFind(words);
        if (found == known.cend()) {
            // A chip's whole-pixel width rounds up: the last letter was clipped by the fraction.
            const int advance = chip ? int(std::ceil(QFontMetricsF(font).horizontalAdvance(words)))
                                     : labelSize(font, words).width();
            found = known.insert(words, advance);
        }
        return *found;
    }

    mutable QHash<QString, int> m_captions;
    mutable QHash<QString, int> m_chips;
};

namespace {

using Metrics = UnscheduledRowDelegate::Metrics;

// The room of a row's texts, between its kind's symbol and its handle.
int textWidthOf(int rowWidth)
{
    return std::max(0, std::max(0, rowWidth - 2 * Padding) - KindColumn - 2 * ColumnGap - Handle);
}

// How many lines the title takes in a row of `rowWidth`: one where it fits, else two.
int titleLinesOf(const Metrics& metrics, const QString& title, int rowWidth)
{
    const int room = textWidthOf(rowWidth) - 2 * TitleFrame;
    return QFontMetrics(metrics.title).horizontalAdvance(title) <= room ? 1 : TitleLines;
}

QColor difficultyColor(qint64 level)
{
    // Only the levels of the scale have a colour of their own; any other is mint.
    const char* name = level >= 9 && level <= 10 ? "purple"
        : level >= 7 && level <= 8               ? "blue"
        : level >= 4 && level <= 6               ? "cyan"
                                                 : "mint";
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

int chipWidth(const Metrics& metrics, const QString& words)
{
    return metrics.chipWidth(words) + 2 * ChipPadX;
}

// The editors stand in one line where it fits, else each as a column of its
// caption over its chip, else (a very narrow panel) wrapped line by line.
enum class ControlsShape { line, columns, flow };

int lineWidth(const Metrics& metrics, const Control& control)
{
    return ControlSymbol + CaptionGap + metrics.captionWidth(control.caption) + CaptionGap
        + chipWidth(metrics, control.chosen);
}

int columnWidth(const Metrics& metrics, const Control& control)
{
    return std::max(ControlSymbol + CaptionGap + metrics.captionWidth(control.caption),
        chipWidth(metrics, control.chosen));
}

ControlsShape shapeOf(const Metrics& metrics, const QList<Control>& controls, int room)
{
    const int gaps = int(std::max<qsizetype>(0, controls.size() - 1)) * ControlGap;
    int line = gaps;
    int columns = gaps;
    for (const Control& control : controls) {
        line += lineWidth(metrics, control);
        columns += columnWidth(metrics, control);
    }
    if (line <= room)
        return ControlsShape::line;
    return columns <= room ? ControlsShape::columns : ControlsShape::flow;
}

// A control's symbol, caption and chip side by side in `box`.
void placeInLine(const Metrics& metrics, Control& control, const QRect& box, int chipHeight)
{
    control.symbolRect
        = QRect(box.left(), box.top() + (box.height() - ControlSymbol) / 2, ControlSymbol, ControlSymbol);
    control.captionRect = QRect(control.symbolRect.right() + 1 + CaptionGap, box.top(),
        metrics.captionWidth(control.caption), box.height());
    control.chip = QRect(control.captionRect.right() + 1 + CaptionGap,
        box.top() + (box.height() - chipHeight) / 2, chipWidth(metrics, control.chosen), chipHeight);
}

// The kind's words are measured only `withKind` (what is drawn or named): a
// row's height needs none of them.
RowGeometry geometryOf(const Metrics& metrics, const QStyleOptionViewItem& option, const QModelIndex& index,
    int width, bool withKind)
{
    RowGeometry row;
    const int left = option.rect.left() + Padding;
    const int top = option.rect.top() + Padding;
    const int inner = std::max(0, width - 2 * Padding);

    const int infoHeight = std::max(metrics.caption2Height, LevelSymbol);
    const int textLeft = left + KindColumn + ColumnGap;
    const int textWidth = textWidthOf(width);
    row.titleLines = titleLinesOf(metrics, index.data(Qt::DisplayRole).toString(), width);
    const int titleHeight = row.titleLines * metrics.titleHeight;
    const int mainHeight = std::max(KindSymbol, titleHeight + TitleGap + infoHeight);
    row.kindSymbol = QRect(left + (KindColumn - KindSymbol) / 2, top, KindSymbol, KindSymbol);
    row.title = QRect(textLeft, top, textWidth, titleHeight);
    row.titleWords = row.title.adjusted(TitleFrame, TitleFrame, -TitleFrame, -TitleFrame);
    row.handle = QRect(left + inner - Handle, top + (mainHeight - Handle) / 2, Handle, Handle);

    if (withKind) {
        const int infoTop = top + titleHeight + TitleGap;
        const QString kind = index.data(Model::KindTextRole).toString();
        row.kind = QRect(textLeft, infoTop,
            std::min(Metrics::labelSize(metrics.caption2, kind).width(), textWidth), infoHeight);
        int x = row.kind.right() + 1 + InfoGap;
        const auto level = [&](const QString& symbol, const QColor& dot, const QString& name) {
            const QRect symbolRect(x, infoTop + (infoHeight - LevelSymbol) / 2, LevelSymbol, LevelSymbol);
            const QRect dotRect(
                symbolRect.right() + 1 + LevelGap, infoTop + (infoHeight - LevelDot) / 2, LevelDot, LevelDot);
            row.levels.append({ symbolRect, dotRect, symbol, dot, name });
            x = dotRect.right() + 1 + InfoGap;
        };
        if (const QVariant priority = index.data(Model::PriorityRole); priority.isValid())
            level(QStringLiteral("flag.fill"), LevelColor::of(priority.toLongLong()),
                QStringLiteral("Priority %1").arg(priority.toLongLong()));
        if (const QVariant difficulty = index.data(Model::DifficultyRole); difficulty.isValid())
            level(QStringLiteral("gauge.high"), difficultyColor(difficulty.toLongLong()),
                QStringLiteral("Difficulty %1").arg(difficulty.toLongLong()));
    }

    row.controls.append({ Part::duration, QStringLiteral("clock"), QStringLiteral("Duration:"),
        index.data(Model::DurationTextRole).toString(), {}, {}, {} });
    row.controls.append({ Part::timeOfDay, QStringLiteral("sun.horizon"), QStringLiteral("Time of Day:"),
        index.data(Model::TimeOfDayTextRole).toString(), {}, {}, {} });
    if (index.data(Model::SupportsBlocksRole).toBool())
        row.controls.append({ Part::blocks, QStringLiteral("square.split.2x1"), QStringLiteral("Blocks:"),
            index.data(Model::SplitTextRole).toString(), {}, {}, {} });
    // The chips keep the margins the style gives a box of controls.
    const QStyle* style = PaintedRowDelegate::styleOf(option);
    const QMargins margins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, option.widget),
        style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, option.widget),
        style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, option.widget),
        style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, option.widget));
    const int chipHeight = metrics.captionHeight + 2 * ChipPadY;
    const int labelHeight = std::max(ControlSymbol, metrics.caption2Height);
    const int boxHeight = std::max(labelHeight, chipHeight);
    const int room = inner - margins.left() - margins.right();
    const int controlsTop = top + mainHeight + LineGap + margins.top();
    const ControlsShape shape = shapeOf(metrics, row.controls, room);
    int controlsHeight = 0;
    if (shape == ControlsShape::flow) {
        QList<QSize> boxes;
        for (const Control& control : std::as_const(row.controls))
            boxes.append({ lineWidth(metrics, control), boxHeight });
        const ChipFlowLayout::Arrangement flow = ChipFlowLayout::arrange(boxes, room, ControlGap);
        for (qsizetype i = 0; i < row.controls.size(); ++i)
            placeInLine(metrics, row.controls[i],
                flow.frames[i].translated(left + margins.left(), controlsTop), chipHeight);
        controlsHeight = flow.size.height();
    } else {
        // The controls spread over the width, flexible space between them.
        const bool line = shape == ControlsShape::line;
        int used = 0;
        for (const Control& control : std::as_const(row.controls))
            used += line ? lineWidth(metrics, control) : columnWidth(metrics, control);
        const qsizetype gaps = row.controls.size() - 1;
        const int spare = gaps > 0 ? (room - used - int(gaps) * ControlGap) : 0;
        int x = left + margins.left();
        for (qsizetype i = 0; i < row.controls.size(); ++i) {
            Control& control = row.controls[i];
            if (line) {
                placeInLine(metrics, control, QRect(x, controlsTop, lineWidth(metrics, control), boxHeight),
                    chipHeight);
                x += lineWidth(metrics, control);
            } else {
                control.symbolRect
                    = QRect(x, controlsTop + (labelHeight - ControlSymbol) / 2, ControlSymbol, ControlSymbol);
                control.captionRect = QRect(control.symbolRect.right() + 1 + CaptionGap, controlsTop,
                    metrics.captionWidth(control.caption), labelHeight);
                control.chip = QRect(x, controlsTop + labelHeight + ColumnLabelGap,
                    chipWidth(metrics, control.chosen), chipHeight);
                x += columnWidth(metrics, control);
            }
            if (gaps > 0)
                x += ControlGap + int(spare * (i + 1) / gaps - spare * i / gaps);
        }
        controlsHeight = line ? boxHeight : labelHeight + ColumnLabelGap + chipHeight;
    }
    const int cardHeight
        = Padding + mainHeight + LineGap + margins.top() + controlsHeight + margins.bottom() + Padding;
    row.card = QRect(option.rect.left(), option.rect.top(), width, cardHeight);
    const bool last = index.row() == index.model()->rowCount() - 1;
    row.height = cardHeight + (last ? 0 : UnscheduledRowDelegate::CardGap);
    return row;
}

QColor cardFill(const QPalette& page, bool glass)
{
    QColor fill = CardFrame::raisedFill(page);
    if (glass)
        fill.setAlphaF(CardFrame::GlassOpacity);
    return fill;
}

// A round dot in `hue`: a pale hue keeps its fill inside an edge that stands out from the card.
void paintDot(QPainter& painter, const QRect& rect, const QColor& hue, const QPalette& inside)
{
    const bool standsOut = ReadableColor::mark(hue, inside) == hue;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        standsOut ? QPen(Qt::NoPen) : QPen(ReadableColor::against(hue, inside.color(QPalette::Window)), 1));
    painter.setBrush(hue);
    painter.drawEllipse(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

// On whole device pixels, as a picture of the symbol is sharp only there.
void paintSymbol(QPainter& painter, const QRect& rect, const QString& name, const QColor& color)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform toDevice = painter.deviceTransform();
    const QPointF onDevice = toDevice.map(QPointF(rect.topLeft()));
    const QPointF at = toDevice.inverted().map(QPointF(std::round(onDevice.x()), std::round(onDevice.y())));
    painter.drawPixmap(at, Symbols::pixmap(name, rect.size(), color, ratio));
}

} // namespace

UnscheduledRowDelegate::UnscheduledRowDelegate(bool glass, QObject* parent)
    : PaintedRowDelegate(parent)
    , m_glass(glass)
{ }

UnscheduledRowDelegate::~UnscheduledRowDelegate() = default;

const UnscheduledRowDelegate::Metrics& UnscheduledRowDelegate::metrics(const QFont& font) const
{
    if (!m_metrics || m_metrics->base != font)
        m_metrics = std::make_unique<Metrics>(font);
    return *m_metrics;
}

void UnscheduledRowDelegate::setPressed(const QModelIndex& index, int part)
{
    m_pressedRow = part == NoPart ? QModelIndex() : index;
    m_pressedPart = part;
}

// A card's height follows from its chips' words, the width and whether its
// title takes a second line, and the rows share a handful of those: each
// shape is laid out once.
QSize UnscheduledRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = rowWidth(option);
    const Metrics& shared = metrics(option.font);
    const QString shape = QString::number(width) + u'|'
        + QString::number(titleLinesOf(shared, index.data(Qt::DisplayRole).toString(), width)) + u'|'
        + index.data(Model::DurationTextRole).toString() + u'|'
        + index.data(Model::TimeOfDayTextRole).toString() + u'|'
        + (index.data(Model::SupportsBlocksRole).toBool() ? index.data(Model::SplitTextRole).toString()
                                                          : QString());
    auto known = shared.cardHeights.constFind(shape);
    if (known == shared.cardHeights.cend())
        known
            = shared.cardHeights.insert(shape, geometryOf(shared, option, index, width, false).card.height());
    const bool last = index.row() == index.model()->rowCount() - 1;
    return { width, *known + (last ? 0 : CardGap) };
}

QList<PaintedRowDelegate::Part> UnscheduledRowDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using Painted = PaintedRowDelegate::Part;
    const RowGeometry row = geometryOf(metrics(option.font), option, index, rowWidth(option), true);
    const QString title = index.data(Qt::DisplayRole).toString();
    QList<Painted> shown { Painted::button(int(Part::open), row.title, QStringLiteral("Open ") + title),
        Painted::text(row.kind, index.data(Model::KindTextRole).toString()) };
    for (const Level& level : row.levels)
        shown << Painted::text(level.rect(), level.name);
    for (const Control& control : row.controls)
        shown << Painted::button(int(control.part), control.chip, control.caption.chopped(1));
    return shown;
}

QString UnscheduledRowDelegate::rowDescription(const QModelIndex&) const
{
    return QStringLiteral("Drag onto the calendar to schedule");
}

int UnscheduledRowDelegate::rowAction(const QModelIndex&) const
{
    return int(Part::open);
}

QList<PaintedMark> UnscheduledRowDelegate::marks(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const RowGeometry row = geometryOf(metrics(option.font), option, index, rowWidth(option), true);
    QList<PaintedMark> shown;
    for (const Control& control : row.controls)
        shown << PaintedMark::text(control.captionRect, control.caption)
              << PaintedMark::text(control.chip, control.chosen);
    return shown;
}

void UnscheduledRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Metrics& fonts = metrics(option.font);
    const RowGeometry row = geometryOf(fonts, option, index, option.rect.width(), true);
    const QPalette& page = option.palette;
    const QColor fill = cardFill(page, m_glass);
    const QPalette inside = CardFrame::paletteInside(page, fill);
    const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, inside);
    const QColor secondaryMark = ReadableColor::mark(secondary, inside);
    painter->save();

    CardFace { fill, m_glass ? CardFrame::edgeAround(page, fill) : QColor(Qt::transparent), CardRadius }
        .paint(*painter, row.card);
    if (option.state & QStyle::State_HasFocus && focusedPart(index) == NoPart) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(VeyruneStyle::focusRing(page), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(row.card).adjusted(1, 1, -1, -1), CardRadius, CardRadius);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }

    // The kind's colour as it reads on the page; a step's a little fainter.
    const QColor window = QApplication::palette().color(QPalette::Window);
    QColor kindColor = ReadableColor::against(index.data(Model::ColorRole).value<QColor>(), window, 3.0);
    if (index.data(Model::IsStepRole).toBool())
        kindColor = ReadableColor::blend(window, kindColor, 0.85);
    paintSymbol(*painter, row.kindSymbol, index.data(Model::IconRole).toString(),
        ReadableColor::mark(kindColor, inside));

    // The title is a link: underlined under the pointer and from the keyboard.
    QFont title = fonts.title;
    const bool titleFocused = option.state & QStyle::State_HasFocus && focusedPart(index) == int(Part::open);
    title.setUnderline(isHovered(index, int(Part::open)) || titleFocused);
    painter->setFont(title);
    painter->setPen(inside.color(QPalette::ButtonText));
    const QStringList titleLines = TextStyle::wrappedLines(
        index.data(Qt::DisplayRole).toString(), title, row.titleWords.width(), row.titleLines);
    QRect titleLine = row.titleWords;
    titleLine.setHeight(row.titleWords.height() / std::max(int(titleLines.size()), 1));
    for (const QString& line : titleLines) {
        painter->drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        titleLine.translate(0, titleLine.height());
    }

    painter->setFont(fonts.caption2);
    painter->setPen(secondary);
    const QString kind = index.data(Model::KindTextRole).toString();
    const QRect kindRoom(
        row.kind.left(), row.kind.top(), row.title.right() + 1 - row.kind.left(), row.kind.height());
    painter->drawText(kindRoom, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetrics(fonts.caption2).elidedText(kind, Qt::ElideRight, kindRoom.width()));
    for (const Level& level : row.levels) {
        paintSymbol(*painter, level.symbolRect, level.symbol, secondaryMark);
        paintDot(*painter, level.dotRect, level.dot, inside);
    }
    paintSymbol(*painter, row.handle, QStringLiteral("line.3.horizontal"), secondaryMark);

    for (const Control& control : row.controls) {
        paintSymbol(*painter, control.symbolRect, control.symbol, secondaryMark);
        painter->setFont(fonts.caption2);
        painter->setPen(secondary);
        painter->drawText(
            control.captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, control.caption);

        const int part = int(control.part);
        const bool pressed = m_pressedPart == part && m_pressedRow == index;
        // The secondary colour at 15 %, that is the words' colour at that share of the secondary's own.
        const QColor chipFill
            = ChipPaint::restFill(inside, isHovered(index, part), pressed, secondary.alphaF() * ChipOpacity);
        const QRectF area = QRectF(control.chip).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool ringed = option.state & QStyle::State_HasFocus && focusedPart(index) == part;
        painter->setRenderHint(QPainter::Antialiasing);
        ChipPaint::pill(
            *painter, area, chipFill, VeyruneStyle::edge(inside, QPalette::Window), ringed, inside);
        const QColor ink = ReadableColor::against(inside.color(QPalette::WindowText), chipFill);
        const QRectF words = area.adjusted(ChipPadX, 0, -ChipPadX, 0);
        painter->setFont(fonts.caption);
        painter->setPen(ink);
        painter->drawText(words, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, control.chosen);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    painter->restore();
}
