#pragma once

#include "Veyrune/Models/RecurrencePattern.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <optional>

// Expands a repeat rule into its occurrence dates, the way iCalendar's RRULE
// does: the series steps by whole periods (every `count` days, weeks, months or
// years from the series start; one period at a time in "timesPer" mode) and
// each period yields every day its lists name: every listed weekday of the week
// (weeks begin on Monday), every listed day or the ordinal day of the month,
// the series start's day or the ordinal day in every listed month of the year.
// Without lists a period yields the series start's own day; a day the month
// lacks becomes its last day (the 31st becomes the 30th in April).
//
// Every occurrence keeps the series start's clock time in `zone`, across
// daylight-saving changes, with the calendar's rule for skipped and repeated
// times. The series start is itself an occurrence only when its period yields
// its day. A count ends the series after that many occurrences from the start,
// whatever the range; an end date ends it at that instant.
class RecurrenceCalculator
{
public:
    enum class Unit { day, week, month, year };
    // The unit a stored `per` names: "day" or "daily" and so on, in any case;
    // none for another word.
    static std::optional<Unit> unitOf(const QString& per);

    // The occurrences within [rangeStart, rangeEnd] (both inclusive), ascending,
    // as UTC instants. A pattern that is off, or whose unit is none of day, week,
    // month and year, yields the series start alone when the range holds it.
    static QList<QDateTime> occurrences(const QDateTime& seriesStart, const RecurrencePattern& pattern,
        const QDateTime& rangeStart, const QDateTime& rangeEnd,
        const QTimeZone& zone = QTimeZone::systemTimeZone());
};
