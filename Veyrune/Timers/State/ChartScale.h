#pragma once

#include <QList>

// The value axis of the time chart in round steps of time (1m, 5m, 15m, 30m,
// 1h, 2h …), so its marks read as plain durations.
namespace ChartScale {

// 0, one step, two steps … up to the first mark at or above `largest`; at most
// six marks, and never fewer than two.
QList<qint64> durationTicks(qint64 largest);

} // namespace ChartScale
