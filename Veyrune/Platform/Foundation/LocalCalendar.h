#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <optional>

// Wall-clock calendar arithmetic in one time zone, shared by everything that
// steps dates (recurrence, reminders, scheduling, sentence parsing).
//
// Two rules hold for every caller. A clock time that a daylight-saving change
// skips becomes the next existing time (02:30 on a spring-forward night is
// 03:00), and a clock time that occurs twice takes its first occurrence. Qt
// shifts a skipped time by the gap instead (02:30 would become 03:30), so the
// rule lives here, once.
//
// Every function returns an invalid QDateTime when the result is outside what
// QDate can hold; none wraps.
namespace LocalCalendar {

// The instant at which the zone's clocks show `time` on `date`.
QDateTime at(QDate date, QTime time, const QTimeZone& zone = QTimeZone::systemTimeZone());

// Midnight of `date`, or the first existing time of that day when midnight is skipped.
QDateTime startOfDay(QDate date, const QTimeZone& zone = QTimeZone::systemTimeZone());

// Same clock time, `days` calendar days later (or earlier when negative).
QDateTime addDays(const QDateTime& from, qint64 days, const QTimeZone& zone = QTimeZone::systemTimeZone());

// Same clock time, `months` later; a day the target month lacks becomes its last day.
QDateTime addMonths(
    const QDateTime& from, qint64 months, const QTimeZone& zone = QTimeZone::systemTimeZone());

// Same clock time, `years` later; 29 February becomes 28 February in common years.
QDateTime addYears(const QDateTime& from, qint64 years, const QTimeZone& zone = QTimeZone::systemTimeZone());

// Whole calendar days from `from` to `to`: the largest count of day steps from
// `from` that does not pass `to` (negative when `to` is earlier). Days are
// counted by the clock, so 20:00 to 09:00 the next morning is 0 days and 09:00
// to 09:00 across a daylight-saving change is 1. No value when a step cannot
// be formed.
std::optional<qint64> wholeDaysBetween(
    const QDateTime& from, const QDateTime& to, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The distance between two instants as a calendar counts it: whole months
// (given as years and months), then whole days, so that stepping `from` by
// them never passes `to`. All three are negative when `to` is earlier.
struct Span
{
    qint64 years = 0;
    qint64 months = 0;
    qint64 days = 0;
};
Span span(const QDateTime& from, const QDateTime& to, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The `n`-th (1 to 5) `weekday` (Qt::Monday = 1 … Qt::Sunday = 7) of a month,
// counted from its first day; no value when the month lacks it.
std::optional<QDate> nthWeekdayOfMonth(int year, int month, int weekday, int n);

// The last `weekday` of a month; no value when the month cannot be formed.
std::optional<QDate> lastWeekdayOfMonth(int year, int month, int weekday);

} // namespace LocalCalendar
