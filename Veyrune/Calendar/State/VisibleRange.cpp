#include "VisibleRange.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

Qt::DayOfWeek weekStart(const QLocale& locale)
{
    return locale.firstDayOfWeek();
}

QDate startOfWeek(QDate day, Qt::DayOfWeek firstDay)
{
    return day.addDays(-((day.dayOfWeek() - int(firstDay) + 7) % 7));
}

VisibleRange visibleRange(
    CalendarViewMode mode, const QDateTime& selected, Qt::DayOfWeek firstDay, const QTimeZone& zone)
{
    const QDate day = selected.toTimeZone(zone).date();
    const auto midnight = [&](QDate date) {
        const QDateTime start = LocalCalendar::startOfDay(date, zone);
        return start.isValid() ? start : selected;
    };
    switch (mode) {
    case CalendarViewMode::day:
        return { midnight(day), midnight(day.addDays(1)) };
    case CalendarViewMode::week: {
        const QDate first = startOfWeek(day, firstDay);
        return { midnight(first), midnight(first.addDays(7)) };
    }
    case CalendarViewMode::month: {
        const QDate first(day.year(), day.month(), 1);
        const QDate last = first.addMonths(1).addDays(-1);
        return { midnight(first.addDays(-7)), midnight(last.addDays(7)) };
    }
    case CalendarViewMode::year:
        return { midnight(QDate(day.year(), 1, 1)), midnight(QDate(day.year() + 1, 1, 1)) };
    }
    return { selected, selected };
}
