#include "ChartScale.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int MostSteps = 5;
constexpr qint64 MostDaySteps = 7;
constexpr std::array<qint64, 19> Steps { 60, 120, 300, 600, 900, 1'800, 3'600, 7'200, 10'800, 14'400, 21'600,
    43'200, 86'400, 172'800, 604'800, 1'209'600, 2'592'000, 7'776'000, 31'536'000 };

qint64 stepsToReach(qint64 largest, qint64 step)
{
    return largest / step + (largest % step != 0 ? 1 : 0);
}

} // namespace

namespace ChartScale {

QList<qint64> durationTicks(qint64 largest)
{
    qint64 step = Steps.back();
    for (const qint64 candidate : Steps) {
        if (stepsToReach(largest, candidate) <= MostSteps) {
            step = candidate;
            break;
        }
    }
    // Past the largest step, the step grows so there are still at most five.
    if (stepsToReach(largest, step) > MostSteps)
        step = stepsToReach(largest, MostSteps);
    QList<qint64> ticks { 0 };
    do
        ticks.append(ticks.last() + step);
    while (ticks.last() < largest && ticks.last() <= std::numeric_limits<qint64>::max() - step);
    return ticks;
}

DayAxis dayAxis(qint64 daysBetween)
{
    const qint64 shortest = std::max<qint64>(daysBetween, 0) + 2;
    const qint64 step = stepsToReach(shortest, MostDaySteps);
    const qint64 steps = stepsToReach(shortest, step);
    return { int(steps * step), int(steps + 1) };
}

} // namespace ChartScale
