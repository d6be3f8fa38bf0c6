#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

// The named date and time styles of the program's texts ("Mar 12, 2026, 9:00 AM"),
// formatted through a locale so that the order of the parts follows it.
enum class DateStyle { none, short_, medium, long_ };
enum class TimeStyle { none, short_ };

namespace DateText {

QString format(const QDateTime& instant, DateStyle date, TimeStyle time, const QLocale& locale,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

// How long ago (or ahead) `instant` lies from `now`, as the program's named
// relative style says it: "now", "yesterday", "tomorrow", "3 hours ago",
// "in 2 days", "last week" … in the largest whole unit, calendar days and
// months counted in `zone`.
QString relative(
    const QDateTime& instant, const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace DateText
