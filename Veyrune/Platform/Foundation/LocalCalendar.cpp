#include "LocalCalendar.h"

#include "CheckedArithmetic.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

constexpr qint64 secondsPerDay = 24 * 3600;

// The zone's offsets on either side of the wall time: a change of offset never
// lies further than two days from any clock time it affects.
std::array<int, 2> offsetsAround(const QDateTime& wallAsUtc, const QTimeZone& zone)
{
    return { zone.offsetFromUtc(wallAsUtc.addSecs(-2 * secondsPerDay)),
        zone.offsetFromUtc(wallAsUtc.addSecs(2 * secondsPerDay)) };
}

std::optional<QDateTime> firstInstantShowing(const QDateTime& wallAsUtc, const QTimeZone& zone)
{
    std::optional<QDateTime> first;
    for (const int offset : offsetsAround(wallAsUtc, zone)) {
        const QDateTime utc = wallAsUtc.addSecs(-offset);
        if (zone.offsetFromUtc(utc) == offset && (!first || utc < *first))
            first = utc;
    }
    return first;
}

QDateTime nextExistingInstant(const QDateTime& wallAsUtc, const QTimeZone& zone)
{
    const auto offsets = offsetsAround(wallAsUtc, zone);
    const int largest = std::max(offsets[0], offsets[1]);
    const QTimeZone::OffsetData change = zone.nextTransition(wallAsUtc.addSecs(-largest));
    return change.atUtc;
}

QDateTime keepClockTime(const QDateTime& from, QDate targetDate, const QTimeZone& zone)
{
    if (!from.isValid() || !targetDate.isValid())
        return {};
    return LocalCalendar::at(targetDate, from.toTimeZone(zone).time(), zone);
}

// QDate::addMonths and addYears work the target year out in int and wrap for
// large counts (two billion months lands in a negative year), so the month
// step is done here in 64 bits and refused when the year leaves int.
QDate monthsLater(QDate date, qint64 months)
{
    if (!date.isValid())
        return {};
    // Qt's calendar has no year 0: the year before 1 is -1.
    const qint64 year = date.year() < 0 ? date.year() + 1 : date.year();
    const auto index = CheckedArithmetic::add(year * 12 + (date.month() - 1), months);
    if (!index)
        return {};
    qint64 targetYear = *index / 12;
    qint64 monthIndex = *index % 12;
    if (monthIndex < 0) {
        monthIndex += 12;
        targetYear -= 1;
    }
    if (targetYear <= 0)
        targetYear -= 1;
    if (targetYear < std::numeric_limits<int>::min() || targetYear > std::numeric_limits<int>::max())
        return {};
    const QDate firstOfMonth(int(targetYear), int(monthIndex) + 1, 1);
    if (!firstOfMonth.isValid())
        return {};
    return firstOfMonth.addDays(std::min(date.day(), firstOfMonth.daysInMonth()) - 1);
}

} // namespace

namespace LocalCalendar {

QDateTime at(QDate date, QTime time, const QTimeZone& zone)
{
    if (!date.isValid() || !time.isValid() || !zone.isValid())
        return {};
    const QDateTime wallAsUtc(date, time, Qt::UTC);
    if (!wallAsUtc.isValid())
        return {};
    if (const auto instant = firstInstantShowing(wallAsUtc, zone))
        return instant->toTimeZone(zone);
    const QDateTime change = nextExistingInstant(wallAsUtc, zone);
    return change.isValid() ? change.toTimeZone(zone) : QDateTime();
}

QDateTime startOfDay(QDate date, const QTimeZone& zone)
{
    return at(date, QTime(0, 0), zone);
}

QDateTime addDays(const QDateTime& from, qint64 days, const QTimeZone& zone)
{
    if (!from.isValid())
        return {};
    return keepClockTime(from, from.toTimeZone(zone).date().addDays(days), zone);
}

QDateTime addMonths(const QDateTime& from, qint64 months, const QTimeZone& zone)
{
    if (!from.isValid())
        return {};
    return keepClockTime(from, monthsLater(from.toTimeZone(zone).date(), months), zone);
}

QDateTime addYears(const QDateTime& from, qint64 years, const QTimeZone& zone)
{
    const auto months = CheckedArithmetic::multiply<qint64>(years, 12);
    if (!from.isValid() || !months)
        return {};
    return keepClockTime(from, monthsLater(from.toTimeZone(zone).date(), *months), zone);
}

std::optional<qint64> wholeDaysBetween(const QDateTime& from, const QDateTime& to, const QTimeZone& zone)
{
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    qint64 days = from.toTimeZone(zone).date().daysTo(to.toTimeZone(zone).date());
    const QDateTime stepped = addDays(from, days, zone);
    if (!stepped.isValid())
        return std::nullopt;
    if (days > 0 && stepped > to)
        --days;
    else if (days < 0 && stepped < to)
        ++days;
    return days;
}

Span span(const QDateTime& from, const QDateTime& to, const QTimeZone& zone)
{
    if (!from.isValid() || !to.isValid())
        return {};
    const int direction = to >= from ? 1 : -1;
    const auto within
        = [&](const QDateTime& step) { return step.isValid() && (direction > 0 ? step <= to : step >= to); };
    // The difference of the calendar months is never short of the answer,
    // and at most one past it.
    const QDate start = from.toTimeZone(zone).date();
    const QDate end = to.toTimeZone(zone).date();
    qint64 months = (qint64(end.year()) - start.year()) * 12 + (end.month() - start.month());
    while (months != 0 && !within(addMonths(from, months, zone)))
        months -= direction;
    const qint64 days = wholeDaysBetween(addMonths(from, months, zone), to, zone).value_or(0);
    return { months / 12, months % 12, days };
}

std::optional<QDate> nthWeekdayOfMonth(int year, int month, int weekday, int n)
{
    const QDate first(year, month, 1);
    if (!first.isValid() || weekday < 1 || weekday > 7 || n < 1)
        return std::nullopt;
    const int offset = (weekday - first.dayOfWeek() + 7) % 7;
    const QDate found = first.addDays(offset + 7 * (n - 1));
    if (!found.isValid() || found.month() != month)
        return std::nullopt;
    return found;
}

std::optional<QDate> lastWeekdayOfMonth(int year, int month, int weekday)
{
    const QDate first(year, month, 1);
    if (!first.isValid() || weekday < 1 || weekday > 7)
        return std::nullopt;
    const QDate last = first.addDays(first.daysInMonth() - 1);
    return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
}

} // namespace LocalCalendar
