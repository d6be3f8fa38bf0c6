#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Theme/PaintedMarks.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QStaticText>

#include <functional>
#include <utility>

class QEvent;
class QPainter;

// How the calendar paints its items, one look per place, so the day and
// week grids, the all-day rows and the month view draw alike.
namespace CalendarPainter {

// A day's all-day row draws its items as rows: a bar and the title in plain
// type on a faint patch of the item's colour.
enum class Look { DayBlock, WeekBlock, Chip, AllDayRow };

// The fonts of one look.
struct Texts
{
    Look look;
    QFont title;
    QFont detail;
    QFontMetricsF titleMetrics;
    QFontMetricsF detailMetrics;

    static Texts of(const QFont& base, Look look);
};

// The one empty text that faces without a text share, so that making a face
// allocates nothing.
const QStaticText& noText();

// What one block or chip shows, worked out when it is laid out so that a
// paint only draws: its colours against the palette and its texts elided to
// its width and laid out.
struct Face
{
    QColor color; // the bar, the dot, the outline (a period's outline)
    QColor fill; // the card, the item's colour washed over the base (a period's band)
    QColor ink; // the title on the fill
    QColor detailInk; // the time on the fill
    QStaticText title = noText();
    QStaticText titleMore = noText(); // a day block's title goes on to a second line
    QStaticText detail = noText(); // the time, where one shows
    // A block's outline: none, solid in its colour, or dashed.
    enum class Edge { none, solid, dashed };
    Edge edge = Edge::none;
    bool autoScheduled = false;
    bool step = false;
};

// Makes the faces of one view's items in one look. Laid-out texts are kept
// from one layout to the next, so items that come back unchanged after a data
// change cost no text layout; a new font or palette starts afresh.
class Faces
{
public:
    explicit Faces(Look look);

    // Before a layout: the view's font and palette.
    void begin(const QFont& base, const QPalette& palette);
    const Texts& texts() const { return m_texts; }

    // A timed or all-day block; `timeText` shows where the block has room (a
    // day's block before its title, the others under it). On the grids an
    // item that started before `now` fades, and one that starts on `now`'s
    // day (in `now`'s zone) is outlined.
    Face block(
        const CalendarEventItem& item, const QRectF& rect, const QString& timeText, const QDateTime& now);
    // A sleep or unavailable band.
    Face period(const CalendarEventItem& item, const QRectF& rect);
    Face chip(const CalendarEventItem& item, const QRectF& rect);

private:
    struct TextKey
    {
        QString text;
        qint64 width;
        bool detail;
        friend bool operator==(const TextKey&, const TextKey&) = default;
        friend size_t qHash(const TextKey& key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.width, key.detail);
        }
    };

    // A text laid out, with the layout that last showed it.
    struct LaidOut
    {
        QStaticText text;
        quint64 layout = 0;
    };

    QStaticText elided(const QString& text, double width, bool detail);
    void setTwoLineTitle(Face& face, const QString& title, double width, double height);
    QColor chipMark(const QColor& hue);

    Texts m_texts;
    QPalette m_palette;
    QColor m_cellGround;
    QHash<TextKey, LaidOut> m_laidOut;
    quint64 m_layout = 0;
    // The chips' dots by their items' colours, for the layout under way.
    QHash<quint64, std::pair<QColor, QColor>> m_chipMarks;
};

// Whether a widget's event changes what its faces look like (its font or palette).
bool changesFaces(const QEvent& event);

// What a day block's drag carries under the pointer: its title over its
// time, in white on a rounded patch of its colour.
QPixmap dragPreview(const CalendarEventItem& item, const QString& timeText, const QFont& base, qreal ratio);
// A block: a fill of the item's colour (an all-day row's with a bar on its
// leading edge), outlined in its colour on today and in dashes when the
// auto-scheduler placed it, its title and (where room allows) its time.
// A dragged block's words fade (`wordsOpacity`) while its card keeps its colour.
void paintBlock(
    QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts, double wordsOpacity = 1);
// Sleep and unavailable periods: a quiet gray band with their label.
void paintPeriod(QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts);
// A one-line chip: a dot (a square for steps; dotted when auto-scheduled) and
// the display title, in the painter's pen and font: a view sets the window's
// text colour and the chip look's title font once for all its chips.
void paintChip(QPainter& painter, const QRectF& rect, const Face& face, const Texts& texts);
// Where those paint a face's words and marks, for the contrast checks.
QList<PaintedMark> blockMarks(const QRectF& rect, const Face& face, const Texts& texts);
QList<PaintedMark> periodMarks(const QRectF& rect, const Face& face, const Texts& texts);
QList<PaintedMark> chipMarks(const QRectF& rect, const Face& face, const Texts& texts);
// A month's day cell: its faint wash of the text colour, and what it shows
// under a cell's number and chips (the window under the wash).
QColor cellWash(const QPalette& palette);
QColor cellGround(const QPalette& palette);
// A week's day cells, left to right, each a faint wash and its outline, drawn
// in bands of whole rows down the week, side by side cells as one row-wide
// picture: a tall week then fills its target a few whole rows at a time
// instead of one cell's column after another, which costs far less, and what
// stands on the cells can be painted while the rows under it are still in the
// cache. After each band, `paintedTo` learns how far down (in the painter's
// coordinates) every cell is painted, infinity at the end. Each pixel takes
// the same cells in the same order as cells painted one by one.
void paintCellRow(QPainter& painter, const QList<QRectF>& cells, const QColor& wash, const QColor& outline,
    const std::function<void(double)>& paintedTo);
// The circle under today's number: the accent shaded until the number reads on it.
QColor todayFill(const QPalette& palette);
// The text colour on a fill of `fill` laid over the palette's base.
QColor inkOn(const QColor& fill, const QPalette& palette);

} // namespace CalendarPainter
