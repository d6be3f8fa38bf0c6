#include "CellPainter.h"

#include "PainterCards.h"

#include "Veyrune/Theme/PaintRatio.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QHash>
#include <QPainter>
#include <QVarLengthArray>

#include <cstring>
#include <limits>

namespace CalendarPainter {

namespace {

// The device rows of a cell row's band: a few whole rows of a month's width stay in the cache while its cells
// fill them.
constexpr int CellBand = 32;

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

} // namespace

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
