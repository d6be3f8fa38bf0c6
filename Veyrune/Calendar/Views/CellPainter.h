#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QRectF>

#include <functional>

class QPainter;

// The day cells of the month view, a week's row of them drawn as one strip.
namespace CalendarPainter {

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

} // namespace CalendarPainter
