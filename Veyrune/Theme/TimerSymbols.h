#pragma once

#include <QColor>
#include <QIcon>

// The small pictures of the timers' screens by the names those screens use:
// the program's own symbols in the given colour (the desktop's icon where its
// theme has a monochrome one of the same meaning).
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
    Share,
    TextDocument,
    DataDocument
};

QIcon icon(Symbol symbol, const QColor& color);
// The drawing alone, at `size` device-independent pixels.
QPixmap pixmap(Symbol symbol, const QColor& color, int size, qreal devicePixelRatio);

} // namespace TimerSymbols
