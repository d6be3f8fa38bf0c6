#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>

namespace CalendarPainter {

// A day's all-day row draws its items as rows: a bar and the title in plain
// type on a faint patch of the item's colour. A week's all-day chips and the
// month's differ in their title's size and in how they mark what the
// auto-scheduler placed.
enum class Look { DayBlock, WeekBlock, Chip, MonthChip, AllDayRow };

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

} // namespace CalendarPainter
