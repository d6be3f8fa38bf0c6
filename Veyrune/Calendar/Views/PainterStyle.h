#pragma once

#include "PainterFace.h"

#include "Veyrune/Theme/PaintedMarks.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QRectF>

class QPainter;

// What the drawn things share inside the painter: each look's sizes and
// inks, and where and how their words are set.
namespace CalendarPainter {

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

Style styleOf(Look look);
QColor blended(const QColor& over, double alpha, const QColor& base);
bool onGrid(Look look);
// Words in `ink` (translucent as the secondary ink is) as they show on the
// opaque `ground`, deepened only where needed to read at 4.5:1.
QColor wordsOn(const QColor& ink, const QColor& ground);

// The space between a week block's title and its time.
constexpr double LineGap = 1;

// Where a block's texts go inside it: a day's block keeps four points clear
// on every side, a week's two, a row clears its bar.
QRectF textArea(const QRectF& rect, const Style& style, Look look);
// A step in a day's all-day row shows its checklist between the bar and the title.
bool marksStep(Look look, const Face& face);
QRectF stepMark(const QRectF& rect, const Style& style);
QRectF titleArea(const QRectF& rect, const Style& style, Look look, bool step);
// A day's block sets its time before its title on the first line; the
// others set the time under the title.
bool timeLeads(Look look);
// How much of a day block's first line its leading time takes, gap included.
double leadingTimeWidth(const Face& face);
// Single-line text drawn from the top left of `area`, cut at its foot as
// text drawn into a rectangle is.
void drawLine(QPainter& painter, const QRectF& area, const QStaticText& text, double lineHeight);
// A line of words where drawLine puts it: from the area's top left, cut at its foot.
PaintedMark lineAt(const QRectF& area, const QStaticText& text, double lineHeight);

} // namespace CalendarPainter
