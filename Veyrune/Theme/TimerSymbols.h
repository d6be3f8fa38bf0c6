#pragma once

#include <QColor>
#include <QIcon>

// The small pictures of the timers' screens: the desktop's icon where its
// theme has one, else a drawing of our own in the given colour, so the
// screens look the same without an icon theme.
namespace TimerSymbols {

enum class Symbol {
    Leaf,
    CloseCircle,
    ReturnArrow,
    Lightbulb,
    CheckCircle,
    Calendar,
    CalendarFilled,
    CalendarClock,
    CalendarPlus,
    Clock,
    Timer,
    Pause,
    Target,
    Pie,
    Share
};

QIcon icon(Symbol symbol, const QColor& color);
// The drawing alone, at `size` device-independent pixels.
QPixmap pixmap(Symbol symbol, const QColor& color, int size, qreal devicePixelRatio);

} // namespace TimerSymbols
