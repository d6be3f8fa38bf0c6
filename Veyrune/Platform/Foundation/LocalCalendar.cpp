#include "LocalCalendar.h"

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

std::optional<int> asMonthCount(qint64 months)
{
    if (months < std::numeric_limits<int>::min() || months > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(months);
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
    const auto count = asMonthCount(months);
    if (!from.isValid() || !count)
        return {};
    return keepClockTime(from, from.toTimeZone(zone).date().addMonths(*count), zone);
}

QDateTime addYears(const QDateTime& from, qint64 years, const QTimeZone& zone)
{
    const auto count = asMonthCount(years);
    if (!from.isValid() || !count)
        return {};
    return keepClockTime(from, from.toTimeZone(zone).date().addYears(*count), zone);
}

} // namespace LocalCalendar
