#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QRectF>

class QPainter;

// How the calendar paints its items, one look per place, so the day and
// week grids, the all-day rows and the month view draw alike.
namespace CalendarPainter {

enum class Look { DayBlock, WeekBlock, Chip };

// The fonts of one look, made once per paint rather than once per item.
struct Texts
{
    QFont title;
    QFont detail;
    QFontMetricsF titleMetrics;
    QFontMetricsF detailMetrics;

    static Texts of(const QFont& base, Look look);
};

// A timed block: a translucent fill of the item's colour with a bar on its
// leading edge, a dashed outline when placed by the auto-scheduler, its
// title and (where room allows) its time.
void paintBlock(QPainter& painter, const QRectF& rect, const CalendarEventItem& item, Look look,
    const QPalette& palette, const Texts& texts, const QString& timeText);
// Sleep and unavailable periods: a quiet gray band with their label.
void paintPeriod(QPainter& painter, const QRectF& rect, const CalendarEventItem& item,
    const QPalette& palette, const Texts& texts);
// A one-line chip: a dot (a square for steps; dotted when auto-scheduled) and the display title.
void paintChip(QPainter& painter, const QRectF& rect, const CalendarEventItem& item, const QPalette& palette,
    const Texts& texts);
// The text colour on a fill of `fill` laid over the palette's base.
QColor inkOn(const QColor& fill, const QPalette& palette);

} // namespace CalendarPainter
