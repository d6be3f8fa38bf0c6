#include "CalendarPainter.h"

#include "Veyrune/Theme/FaceShelf.h"
#include "Veyrune/Theme/PaintRatio.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QtMath>

#include <cstring>
#include <limits>
#include <optional>

namespace CalendarPainter {

namespace {

struct Style
{
    double fillAlpha; // of an item still to come on the grids
    double radius;
    double bar;
    TextStyle::Size title;
    TextStyle::Size detail;
    double line; // the outline's width
    double dashOn; // and its dashes, in points
    double dashOff;
};

// A started item's card is fainter on the grids.
constexpr double StartedFillAlpha = 0.3;
// An auto-scheduled item's dashes, fainter than its colour.
constexpr double DashAlpha = 0.7;

Style styleOf(Look look)
{
    using enum TextStyle::Size;
    switch (look) {
    case Look::DayBlock:
        return { 0.6, 4, 0, Caption, Caption2, 2, 5, 3 };
    case Look::WeekBlock:
        return { 0.6, 3, 0, Caption2, Caption2, 1.5, 4, 2 };
    case Look::Chip:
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

// Words in `ink` (translucent as the secondary ink is) as they show on the
// opaque `ground`, deepened only where needed to read at 4.5:1.
QColor wordsOn(const QColor& ink, const QColor& ground)
{
    return ReadableColor::against(ReadableColor::blend(ground, QColor(ink.rgb()), ink.alphaF()), ground);
}

// The space between a week block's title and its time.
constexpr double LineGap = 1;

// Where a block's texts go inside it: a day's block keeps four points clear
// on every side, a week's two, a row clears its bar.
QRectF textArea(const QRectF& rect, const Style& style, Look look)
{
    if (look == Look::DayBlock)
        return rect.adjusted(4, 4, -4, -4);
    if (look == Look::WeekBlock)
        return rect.adjusted(2, 2, -2, -2);
    return rect.adjusted(style.bar + 4, 2, -3, -2);
}

// A step in a day's all-day row shows its checklist between the bar and the title.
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

// A day's block sets its time before its title on the first line; the
// others set the time under the title.
bool timeLeads(Look look)
{
    return look == Look::DayBlock;
}

// The gap between a day block's time and its title.
constexpr double TimeGap = 4;

// How much of a day block's first line its leading time takes, gap included.
double leadingTimeWidth(const Face& face)
{
    return face.detail.text().isEmpty() ? 0 : face.detail.size().width() + TimeGap;
}

// Single-line text drawn from the top left of `area`, cut at its foot as
// text drawn into a rectangle is.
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

// What the cached cards may hold at most, in bytes.
constexpr qint64 CardBudgetBytes = 32 * 1024 * 1024;

enum class Shape { card, dashedCard, outlinedCard, period, cell, dot, dottedDot, checklist };

struct CardKey
{
    Shape shape;
    QSize size;
    qreal ratio;
    QRgb color;
    QRgb fill;
    double radius;
    double bar;
    QRgb edge = 0; // the outline's colour
    double line = 1;
    double dashOn = 4;
    double dashOff = 2;
    friend bool operator==(const CardKey&, const CardKey&) = default;
    friend size_t qHash(const CardKey& key, size_t seed)
    {
        return qHashMulti(seed, int(key.shape), key.size.width(), key.size.height(), key.ratio, key.color,
            key.fill, key.radius, key.bar, key.edge, key.line, key.dashOn, key.dashOff);
    }
};

// A block's rounded card: the fill, with the colour as a bar on its leading
// edge where the look has one, outlined solid or in dashes.
void drawBlockCard(QPainter& painter, const QRectF& rect, const CardKey& key)
{
    const QColor color = QColor::fromRgba(key.color);
    const QColor fill = QColor::fromRgba(key.fill);
    const double radius = std::min(key.radius, std::min(rect.width(), rect.height()) / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (key.bar > 0) {
        // The bar is the colour showing past the fill's leading edge.
        painter.setBrush(color);
        painter.drawRoundedRect(rect, radius, radius);
        painter.setBrush(fill);
        const QRectF body = rect.adjusted(std::min(key.bar, rect.width()), 0, 0, 0);
        painter.drawRoundedRect(body, radius, radius);
        if (body.width() > radius)
            painter.fillRect(QRectF(body.left(), body.top(), radius, body.height()), fill);
    } else {
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, radius, radius);
    }
    if (key.shape == Shape::card)
        return;
    // The outline lies inside the card, which keeps nothing past its edges.
    QPen pen(QColor::fromRgba(key.edge), key.line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (key.shape == Shape::dashedCard)
        pen.setDashPattern({ key.dashOn / key.line, key.dashOff / key.line });
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    const double inset = key.line / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
}

// How a card of `key`'s shape looks, drawn into a transparent `rect`.
void drawCard(QPainter& painter, const QRectF& rect, const CardKey& key)
{
    const QColor color = QColor::fromRgba(key.color);
    const QColor fill = QColor::fromRgba(key.fill);
    switch (key.shape) {
    case Shape::card:
    case Shape::dashedCard:
    case Shape::outlinedCard:
        drawBlockCard(painter, rect, key);
        return;
    case Shape::period: {
        // A faint grey patch under a fainter grey outline, drawn inside it.
        const double inset = key.line / 2;
        const QRectF outline = rect.adjusted(inset, inset, -inset, -inset);
        const double radius = std::min(key.radius, std::min(outline.width(), outline.height()) / 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, key.line));
        painter.setBrush(fill);
        painter.drawRoundedRect(outline, radius, radius);
        return;
    }
    case Shape::cell:
        // The outline lies on the far edges too, in the pixel past the cell.
        painter.fillRect(rect.adjusted(0, 0, -1, -1), fill);
        painter.setPen(color);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    case Shape::checklist:
        Symbols::paint(painter, rect, QStringLiteral("checklist"), color);
        return;
    case Shape::dot:
    case Shape::dottedDot: {
        // The pen's half width lies outside the mark, in the card's margin of one.
        const QRectF mark = rect.adjusted(1, 1, -1, -1);
        QPen pen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (key.shape == Shape::dottedDot)
            pen.setDashPattern({ 2, 1 });
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(fill);
        painter.setPen(pen);
        painter.drawEllipse(mark);
        return;
    }
    }
}

// Where a card over `rect` lands, snapped to whole device pixels, and its
// picture: drawn once per shape, size and colours and kept, since filling
// antialiased and translucent shapes costs far more than copying them. No
// picture when it would be empty.
struct PlacedCard
{
    QPointF topLeft;
    QPixmap picture;
};

std::optional<PlacedCard> placeCard(qreal ratio, const QRectF& rect, CardKey key)
{
    const QPoint topLeft(qRound(rect.left() * ratio), qRound(rect.top() * ratio));
    key.size = QSize(qRound(rect.right() * ratio) - topLeft.x(), qRound(rect.bottom() * ratio) - topLeft.y());
    key.ratio = ratio;
    if (key.size.isEmpty())
        return std::nullopt;
    static FaceShelf<CardKey> cards(CardBudgetBytes);
    return PlacedCard { QPointF(topLeft) / ratio,
        cards.face(key, key.size, ratio,
            [&key](QPainter& onCard, const QRectF& area) { drawCard(onCard, area, key); }) };
}

void paintCard(QPainter& painter, const QRectF& rect, const CardKey& key)
{
    if (const auto card = placeCard(paintRatio(painter), rect, key))
        painter.drawPixmap(card->topLeft, card->picture);
}

// The device rows of a cell row's band: a few whole rows of a month's width stay in the cache while its cells
// fill them.
constexpr int CellBand = 32;

// The device column and row a placed card starts at.
QPoint devicePlace(const PlacedCard& card, qreal ratio)
{
    return { qRound(card.topLeft.x() * ratio), qRound(card.topLeft.y() * ratio) };
}

void paintCardsInBands(QPainter& painter, const QVarLengthArray<PlacedCard, 7>& placed, qreal ratio,
    const std::function<void(double)>& paintedTo)
{
    int rows = 0;
    for (const PlacedCard& card : placed)
        rows = std::max(rows, card.picture.height());
    for (int top = 0; top < rows; top += CellBand) {
        double painted = std::numeric_limits<double>::infinity();
        for (const PlacedCard& card : placed) {
            const int band = std::min(CellBand, card.picture.height() - top);
            if (band <= 0)
                continue;
            const QRectF source(0, top, card.picture.width(), band);
            painter.drawPixmap(
                QRectF(card.topLeft + QPointF(0, top / ratio), source.size() / ratio), card.picture, source);
            if (band == CellBand && top + band < card.picture.height())
                painted = std::min(painted, card.topLeft.y() + (top + band) / ratio);
        }
        paintedTo(painted);
    }
}

// The rows a week strip keeps of its cards' tops and feet, the outlines among them at any ratio.
constexpr int StripEdge = 8;

// A week's cells as one picture of whole rows, since a row-wide copy costs far
// less than seven narrow ones: each column from the one card over it, the
// columns where two cards meet left clear (those take both cards, in turn, over
// the target, as the cards alone would). A card's rows between its outlines are
// all alike, so the strip holds each card's top and foot and one band between.
struct WeekStrip
{
    QPixmap picture;
    int height = 0; // the cards' rows it stands for
};

// The week's strip when its cards stand side by side at one height with rows alike between their
// outlines; none otherwise, and the cards are painted on their own.
std::optional<WeekStrip> makeWeekStrip(const QVarLengthArray<PlacedCard, 7>& placed, qreal ratio)
{
    const int height = placed.front().picture.height();
    const QPoint first = devicePlace(placed.front(), ratio);
    if (height <= 2 * StripEdge + CellBand)
        return std::nullopt;
    QVarLengthArray<QImage, 7> images;
    QVarLengthArray<int, 7> lefts;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QPoint place = devicePlace(placed[i], ratio);
        QImage image = placed[i].picture.toImage();
        if (place.y() != first.y() || image.height() != height
            || image.format() != QImage::Format_ARGB32_Premultiplied)
            return std::nullopt;
        // Each card starts past its neighbour's start, and no column lies under three.
        if (i > 0 && place.x() <= lefts[i - 1])
            return std::nullopt;
        if (i > 1 && place.x() < lefts[i - 2] + images[i - 2].width())
            return std::nullopt;
        for (int row = StripEdge + 1; row < height - StripEdge; ++row)
            if (memcmp(image.constScanLine(row), image.constScanLine(StripEdge), image.bytesPerLine()) != 0)
                return std::nullopt;
        lefts.append(place.x());
        images.append(std::move(image));
    }
    const int width = lefts.back() + images.back().width() - first.x();
    QImage strip(width, 2 * StripEdge + CellBand, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int from = i > 0 ? std::max(lefts[i], lefts[i - 1] + int(images[i - 1].width())) : lefts[i];
        const int to = i + 1 < images.size() ? std::min(lefts[i] + int(images[i].width()), lefts[i + 1])
                                             : lefts[i] + int(images[i].width());
        for (int row = 0; row < strip.height(); ++row) {
            const int source = row < StripEdge ? row
                : row < StripEdge + CellBand   ? StripEdge
                                               : height - (strip.height() - row);
            memcpy(strip.scanLine(row) + (from - first.x()) * 4,
                images[i].constScanLine(source) + (from - lefts[i]) * 4, size_t(std::max(0, to - from)) * 4);
        }
    }
    QPixmap picture = QPixmap::fromImage(std::move(strip));
    picture.setDevicePixelRatio(ratio);
    return WeekStrip { std::move(picture), height };
}

// What a week strip is made of: the cards' looks, and where each lies from the first and how large.
struct StripKey
{
    qreal ratio;
    QRgb color;
    QRgb fill;
    QList<int> places;
    friend bool operator==(const StripKey&, const StripKey&) = default;
    friend size_t qHash(const StripKey& key, size_t seed)
    {
        return qHashMulti(seed, key.ratio, key.color, key.fill, key.places);
    }
};

// The strips of the weeks shown lately, and the weeks that have none.
constexpr qsizetype StripsKept = 24;

std::optional<WeekStrip> weekStrip(
    const QVarLengthArray<PlacedCard, 7>& placed, qreal ratio, const CardKey& card)
{
    if (placed.size() < 2)
        return std::nullopt;
    StripKey key { ratio, card.color, card.fill, {} };
    const QPoint first = devicePlace(placed.front(), ratio);
    for (const PlacedCard& each : placed) {
        const QPoint place = devicePlace(each, ratio) - first;
        key.places.append({ place.x(), place.y(), each.picture.width(), each.picture.height() });
    }
    static QHash<StripKey, std::optional<WeekStrip>> strips;
    if (const auto found = strips.constFind(key); found != strips.cend())
        return found.value();
    if (strips.size() >= StripsKept)
        strips.clear();
    return strips.insert(key, makeWeekStrip(placed, ratio)).value();
}

void paintStrip(QPainter& painter, const QVarLengthArray<PlacedCard, 7>& placed, const WeekStrip& strip,
    qreal ratio, const std::function<void(double)>& paintedTo)
{
    const QPoint first = devicePlace(placed.front(), ratio);
    const auto paintRows = [&](int top, int rows, int stripRow) {
        const QRectF source(0, stripRow, strip.picture.width(), rows);
        painter.drawPixmap(QRectF(QPointF(first.x(), first.y() + top) / ratio, source.size() / ratio),
            strip.picture, source);
        for (qsizetype i = 0; i + 1 < placed.size(); ++i) {
            const QPoint next = devicePlace(placed[i + 1], ratio);
            const int shared = devicePlace(placed[i], ratio).x() + placed[i].picture.width() - next.x();
            if (shared <= 0)
                continue;
            const QRectF target(QPointF(next.x(), first.y() + top) / ratio, QSizeF(shared, rows) / ratio);
            painter.drawPixmap(
                target, placed[i].picture, QRectF(placed[i].picture.width() - shared, top, shared, rows));
            painter.drawPixmap(target, placed[i + 1].picture, QRectF(0, top, shared, rows));
        }
        paintedTo((first.y() + top + rows) / ratio);
    };
    paintRows(0, StripEdge, 0);
    for (int top = StripEdge; top < strip.height - StripEdge; top += CellBand)
        paintRows(top, std::min(CellBand, strip.height - StripEdge - top), StripEdge);
    paintRows(strip.height - StripEdge, StripEdge, StripEdge + CellBand);
}

// A line of words where drawLine puts it: from the area's top left, cut at its foot.
PaintedMark lineAt(const QRectF& area, const QStaticText& text, double lineHeight)
{
    const QSizeF size(std::min(text.size().width(), area.width()), std::min(lineHeight, area.height()));
    return PaintedMark::text(QRectF(area.topLeft(), size).toAlignedRect(), text.text());
}

QRectF chipDot(const QRectF& chip)
{
    return { chip.left() + 3, chip.center().y() - 3, 6, 6 };
}

QRectF chipText(const QRectF& chip)
{
    return chip.adjusted(12, 0, -2, 0);
}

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

// A sleep or unavailable period's card: the week's a size smaller than the day's.
CardKey periodCard(const Face& face, Look look)
{
    CardKey key { Shape::period, {}, 1, face.color.rgba(), face.fill.rgba(), styleOf(look).radius, 0 };
    key.line = look == Look::WeekBlock ? 0.5 : 1;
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

const QStaticText& noText()
{
    static const QStaticText empty;
    return empty;
}

Texts Texts::of(const QFont& base, Look look)
{
    const Style style = styleOf(look);
    const QFont::Weight weight = look == Look::DayBlock ? QFont::DemiBold
        : look == Look::WeekBlock                       ? QFont::Medium
                                                        : QFont::Normal;
    const QFont title = TextStyle::font(style.title, weight, base);
    const QFont detail
        = look == Look::WeekBlock ? TextStyle::smallest(base) : TextStyle::font(style.detail, base);
    return { look, title, detail, QFontMetricsF(title), QFontMetricsF(detail) };
}

QColor cellWash(const QPalette& palette)
{
    QColor wash = palette.color(QPalette::WindowText);
    wash.setAlphaF(0.03f);
    return wash;
}

QColor cellGround(const QPalette& palette)
{
    const QColor wash = cellWash(palette);
    return ReadableColor::blend(palette.color(QPalette::Window), QColor(wash.rgb()), wash.alphaF());
}

QColor todayFill(const QPalette& palette)
{
    return ReadableColor::against(
        palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText));
}

QColor inkOn(const QColor& fill, const QPalette& palette)
{
    const QColor seen = blended(fill, fill.alphaF(), palette.color(QPalette::Base));
    return ThemeColors::inkOn(seen);
}

Faces::Faces(Look look)
    : m_texts(Texts::of(QFont(), look))
    , m_cellGround(cellGround(m_palette))
{ }

void Faces::begin(const QFont& base, const QPalette& palette)
{
    const Texts texts = Texts::of(base, m_texts.look);
    if (texts.title != m_texts.title || texts.detail != m_texts.detail || palette != m_palette) {
        m_texts = texts;
        m_palette = palette;
        m_cellGround = cellGround(palette);
        m_laidOut.clear();
    }
    // Only what the last layout showed is kept, so the texts held stay those of one layout.
    m_laidOut.removeIf([this](const auto& entry) { return entry.value().layout != m_layout; });
    ++m_layout;
    m_chipMarks.clear();
}

QStaticText Faces::elided(const QString& text, double width, bool detail)
{
    TextKey key { text, qint64(width * 64), detail };
    LaidOut& laidOut = m_laidOut[std::move(key)];
    if (laidOut.layout == 0) {
        const QFontMetricsF& metrics = detail ? m_texts.detailMetrics : m_texts.titleMetrics;
        laidOut.text.setTextFormat(Qt::PlainText);
        laidOut.text.setText(metrics.elidedText(text, Qt::ElideRight, width));
        laidOut.text.prepare(QTransform(), detail ? m_texts.detail : m_texts.title);
    }
    laidOut.layout = m_layout;
    return laidOut.text;
}

QColor Faces::chipMark(const QColor& hue)
{
    // Found by its red, green, blue and alpha, kept only for the very colour:
    // the same shade given as hue, saturation and lightness may shade apart.
    auto& [kept, mark] = m_chipMarks[hue.rgba64()];
    if (kept != hue || !mark.isValid()) {
        kept = hue;
        mark = ReadableColor::markOn(hue, m_cellGround);
    }
    return mark;
}

Face Faces::block(
    const CalendarEventItem& item, const QRectF& rect, const QString& timeText, const QDateTime& now)
{
    const Look look = m_texts.look;
    const Style style = styleOf(look);
    Face face;
    face.color = item.color().isValid() ? item.color() : m_palette.color(QPalette::Highlight);
    face.autoScheduled = item.isAutoScheduled();
    face.step = item.isStep();
    if (onGrid(look)) {
        // On the grids a started item fades, its title turning secondary as
        // its time always is, and today's items are outlined in their colour,
        // which also marks an auto-scheduled one of today.
        const bool started = item.startDate() < now;
        face.edge = item.startDate().toTimeZone(now.timeZone()).date() == now.date() ? Face::Edge::solid
            : face.autoScheduled                                                     ? Face::Edge::dashed
                                                                                     : Face::Edge::none;
        face.fill = blended(face.color, (started ? StartedFillAlpha : style.fillAlpha) * face.color.alphaF(),
            m_palette.color(QPalette::Base));
        const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, m_palette);
        face.ink = wordsOn(started ? secondary : m_palette.color(QPalette::Text), face.fill);
        face.detailInk = wordsOn(secondary, face.fill);
    } else {
        face.edge = face.autoScheduled ? Face::Edge::dashed : Face::Edge::none;
        face.fill
            = blended(face.color, style.fillAlpha * face.color.alphaF(), m_palette.color(QPalette::Base));
        face.ink = inkOn(face.fill, m_palette);
        face.detailInk = face.ink;
    }
    const QRectF text = titleArea(rect, style, look, marksStep(look, face));
    if (rect.width() <= 0 || rect.height() <= 0 || text.width() <= 4 || text.height() <= 4)
        return face;
    if (timeLeads(look)) {
        // The time keeps its whole width while the title keeps half the line.
        if (!timeText.isEmpty() && text.height() >= m_texts.detailMetrics.height()) {
            const double room = std::min(m_texts.detailMetrics.horizontalAdvance(timeText), text.width() / 2);
            face.detail = elided(timeText, room, true);
        }
        const double used = leadingTimeWidth(face);
        if (text.width() - used > 4)
            setTwoLineTitle(face, item.displayTitle(), text.width() - used, text.height());
        return face;
    }
    face.title = elided(item.displayTitle(), text.width(), false);
    if (!timeText.isEmpty() && text.height() >= m_texts.titleMetrics.height() * 2)
        face.detail = elided(timeText, text.width(), true);
    return face;
}

// The title as far as it fits on one line, and on a second where the block
// is tall enough, the rest cut there.
void Faces::setTwoLineTitle(Face& face, const QString& title, double width, double height)
{
    const QFontMetricsF& metrics = m_texts.titleMetrics;
    if (metrics.horizontalAdvance(title) <= width || height < 2 * metrics.height()) {
        face.title = elided(title, width, false);
        return;
    }
    QTextLayout layout(title, m_texts.title);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    const int taken = first.textLength();
    layout.endLayout();
    face.title = elided(title.left(taken).trimmed(), width, false);
    face.titleMore = elided(title.mid(taken).trimmed(), width, false);
}

Face Faces::period(const CalendarEventItem& item, const QRectF& rect)
{
    Face face;
    const QColor gray = ColorNames::colorFromName(QStringLiteral("gray"));
    face.fill = gray;
    face.fill.setAlphaF(0.15);
    face.color = gray;
    face.color.setAlphaF(0.3);
    face.ink = wordsOn(TextStyle::color(TextStyle::Color::Secondary, m_palette),
        blended(face.fill, face.fill.alphaF(), m_palette.color(QPalette::Base)));
    const QRectF text = textArea(rect, styleOf(m_texts.look), m_texts.look);
    if (text.height() >= m_texts.detailMetrics.height() / 2 && text.width() > 4)
        face.title = elided(item.displayTitle(), text.width(), true);
    return face;
}

Face Faces::chip(const CalendarEventItem& item, const QRectF& rect)
{
    Face face;
    // The dot keeps the item's hue in a shade that stands out from the cell.
    face.color = chipMark(item.color());
    face.autoScheduled = item.isAutoScheduled();
    face.step = item.isStep();
    face.title = elided(item.displayTitle(), rect.width() - 14, false);
    return face;
}

bool changesFaces(const QEvent& event)
{
    return event.type() == QEvent::FontChange || event.type() == QEvent::PaletteChange;
}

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

void paintChip(QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts)
{
    const QRectF dot = chipDot(rect);
    QColor inside = face.color;
    if (face.autoScheduled)
        inside.setAlphaF(face.color.alphaF() * 0.5);
    // A step is marked as a checklist whoever placed it; only a whole item's dot tells the auto-scheduler's.
    const Shape mark = face.step ? Shape::checklist : (face.autoScheduled ? Shape::dottedDot : Shape::dot);
    paintCard(painter, dot.adjusted(-1, -1, 1, 1), { mark, {}, 1, face.color.rgba(), inside.rgba(), 0, 0 });
    const QRectF text = chipText(rect);
    // Centred on the chip's height as a line drawn into it would be.
    const double top = text.top() + (text.height() - texts.titleMetrics.height()) / 2;
    painter.drawStaticText(QPointF(text.left(), top), face.title);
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

QList<PaintedMark> periodMarks(const QRectF& rect, const Face& face, const Texts& texts)
{
    if (rect.width() <= 0 || rect.height() <= 0 || face.title.text().isEmpty())
        return {};
    return { lineAt(
        textArea(rect, styleOf(texts.look), texts.look), face.title, texts.detailMetrics.height()) };
}

QList<PaintedMark> chipMarks(const QRectF& rect, const Face& face, const Texts& texts)
{
    const QRectF text = chipText(rect);
    const double top = text.top() + (text.height() - texts.titleMetrics.height()) / 2;
    return { PaintedMark::mark(chipDot(rect).toAlignedRect(),
                 face.step ? QStringLiteral("checklist") : QStringLiteral("dot")),
        lineAt(QRectF(text.left(), top, text.width(), texts.titleMetrics.height()), face.title,
            texts.titleMetrics.height()) };
}

void paintCellRow(QPainter& painter, const QList<QRectF>& cells, const QColor& wash, const QColor& outline,
    const std::function<void(double)>& paintedTo)
{
    const qreal ratio = paintRatio(painter);
    const CardKey key { Shape::cell, {}, 1, outline.rgba(), wash.rgba(), 0, 0 };
    QVarLengthArray<PlacedCard, 7> placed;
    for (const QRectF& cell : cells)
        if (auto card = placeCard(ratio, cell.adjusted(0, 0, 1, 1), key))
            placed.append(std::move(*card));
    if (const std::optional<WeekStrip> strip = weekStrip(placed, ratio, key))
        paintStrip(painter, placed, *strip, ratio, paintedTo);
    else
        paintCardsInBands(painter, placed, ratio, paintedTo);
    paintedTo(std::numeric_limits<double>::infinity());
}

} // namespace CalendarPainter
