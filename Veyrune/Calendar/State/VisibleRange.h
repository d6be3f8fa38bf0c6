#pragma once

#include "Veyrune/Calendar/CalendarViewMode.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

// The first day of the user's week, from the locale (Sunday in the United States, Monday in Germany).
Qt::DayOfWeek weekStart(const QLocale& locale = QLocale());

// The first day of the week holding `day`.
QDate startOfWeek(QDate day, Qt::DayOfWeek firstDay);

// The period a view shows, from its first instant to the first instant after it.
struct VisibleRange
{
    QDateTime start;
    QDateTime end;

    friend bool operator==(const VisibleRange&, const VisibleRange&) = default;
};

// Day: the selected day. Week: the week holding it. Month: the month padded
// by a week on both sides (31 March + 7 days ends a March range). Year: the
// whole year, to 1 January of the next (not to the start of 31 December,
// which would leave that day's items out of the year view).
VisibleRange visibleRange(CalendarViewMode mode, const QDateTime& selected, Qt::DayOfWeek firstDay,
    const QTimeZone& zone = QTimeZone::systemTimeZone());
