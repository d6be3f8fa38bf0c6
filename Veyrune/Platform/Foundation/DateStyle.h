#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

// The named date and time styles of the program's texts ("Mar 12, 2026, 9:00 AM"),
// formatted through a locale so that the order of the parts follows it; the
// full style is the long one with its weekday ("Thursday, March 12, 2026").
enum class DateStyle { none, short_, medium, long_, full };
enum class TimeStyle { none, short_ };

namespace DateText {

QString format(const QDateTime& instant, DateStyle date, TimeStyle time, const QLocale& locale,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

// A calendar day alone in one of the styles.
QString format(const QDate& day, DateStyle style, const QLocale& locale);

// The locale's short time format without seconds, which some locales (the C
// locale among them) put in it: "HH:mm", "h:mm AP". For texts and time editors.
QString shortTimeFormat(const QLocale& locale);
// The locale's short date and the short time above, for date-and-time editors.
QString shortDateTimeFormat(const QLocale& locale);

// How long ago (or ahead) `instant` lies from `now`, as the program's named
// relative style says it: "now", "yesterday", "tomorrow", "3 hours ago",
// "in 2 days", "last week" … in the largest whole unit, calendar days and
// months counted in `zone`.
QString relative(
    const QDateTime& instant, const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace DateText
