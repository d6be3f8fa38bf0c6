#pragma once

#include "Veyrune/Models/RecurrencePattern.h"
#include "Veyrune/Platform/Calendar/CalendarEvent.h"

#include <QTimeZone>

// How a repeating item goes out in a calendar file so that every tool shows
// the occurrences the program does: its first occurrence as the start (the
// program counts a series' start only when its rule gives that day; iCalendar
// always counts it), and the iCalendar rule that expands alike, every field
// of the item's rule written. Where no rule does (a month day the program
// keeps within short months across several months of a year, an ordinal
// weekday of several months), the occurrences themselves go out, those
// within `window`, at most 1,000 of them.
struct CalendarSeries
{
    QDateTime start;
    std::optional<CalendarRecurrence> rule;
    QList<QDateTime> extraStarts;

    // None when the rule gives no occurrence at all: the program shows nothing.
    static std::optional<CalendarSeries> of(const QDateTime& seriesStart, const RecurrencePattern& pattern,
        const QTimeZone& zone, const std::pair<QDateTime, QDateTime>& window, bool allDay);
};
