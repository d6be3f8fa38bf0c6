#pragma once

#include "Veyrune/Models/RecurrencePattern.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

// libical as an independent oracle for the occurrence generator: the same repeat
// rule written as an iCalendar RRULE and expanded by libical in floating
// (wall-clock) time. Only rules that RRULE can express are written; the caller
// keeps to those.
namespace IcalOracle {

// "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;WKST=MO…" for a pattern whose unit is a day,
// week, month or year; `start` gives the defaults RRULE takes from DTSTART.
QString rrule(const RecurrencePattern& pattern, const QDateTime& seriesStart, const QTimeZone& zone);

// libical's occurrences of the rule from the series start, as wall-clock times
// in `zone`, up to and including `lastWallTime`.
QList<QDateTime> wallTimes(
    const QString& rrule, const QDateTime& seriesStart, const QTimeZone& zone, const QDateTime& lastWallTime);

} // namespace IcalOracle
