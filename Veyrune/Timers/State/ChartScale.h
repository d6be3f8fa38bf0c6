#pragma once

#include <QList>

// The value axis of the time chart in round steps of time (1m, 5m, 15m, 30m,
// 1h, 2h …), so its marks read as plain durations.
namespace ChartScale {

// 0, one step, two steps … up to the first mark at or above `largest`; at most
// six marks, and never fewer than two.
QList<qint64> durationTicks(qint64 largest);

// The date axis under days `daysBetween` apart from first to last: it runs
// from the day before the first for `spanDays`, at least to the day after the
// last, with `marks` marks a whole number of days apart (at most eight), so
// no label falls between two days.
struct DayAxis
{
    int spanDays = 2;
    int marks = 3;

    bool operator==(const DayAxis&) const = default;
};
DayAxis dayAxis(qint64 daysBetween);

} // namespace ChartScale
