#include "TimerSymbols.h"

#include "Symbols.h"

namespace {

using TimerSymbols::Symbol;

QString symbolOf(Symbol symbol)
{
    switch (symbol) {
    case Symbol::Leaf:
        return QStringLiteral("leaf.fill");
    case Symbol::CloseCircle:
        return QStringLiteral("xmark.circle.fill");
    case Symbol::ReturnArrow:
        return QStringLiteral("arrow.uturn.backward.circle.fill");
    case Symbol::Lightbulb:
        return QStringLiteral("lightbulb.circle.fill");
    case Symbol::CheckCircle:
        return QStringLiteral("checkmark.circle.fill");
    case Symbol::Calendar:
        return QStringLiteral("calendar.circle");
    case Symbol::CalendarFilled:
        return QStringLiteral("calendar.circle.fill");
    case Symbol::CalendarClock:
        return QStringLiteral("calendar.badge.clock");
    case Symbol::CalendarPlus:
        return QStringLiteral("calendar.badge.plus");
    case Symbol::Clock:
        return QStringLiteral("clock.circle");
    case Symbol::Timer:
        return QStringLiteral("timer.circle");
    case Symbol::Pause:
        return QStringLiteral("pause.circle");
    case Symbol::Target:
        return QStringLiteral("target");
    case Symbol::Pie:
        return QStringLiteral("chart.pie");
    case Symbol::Share:
        return QStringLiteral("square.and.arrow.up");
    case Symbol::TextDocument:
        return QStringLiteral("doc.text");
    case Symbol::DataDocument:
        return QStringLiteral("doc.badge.gearshape");
    }
    return {};
}

} // namespace

namespace TimerSymbols {

QIcon icon(Symbol symbol, const QColor& color)
{
    // Only where the desktop's monochrome icon fits; the coloured symbols are always ours.
    const QString desktopName = symbol == Symbol::Share ? QStringLiteral("document-export") : QString();
    if (!desktopName.isEmpty() && QIcon::hasThemeIcon(desktopName))
        return QIcon::fromTheme(desktopName);
    return Symbols::tinted(symbolOf(symbol), color);
}

QPixmap pixmap(Symbol symbol, const QColor& color, int size, qreal devicePixelRatio)
{
    return Symbols::pixmap(symbolOf(symbol), QSize(size, size), color, devicePixelRatio);
}

} // namespace TimerSymbols
