#include "BreakCountdown.h"

#include <algorithm>

namespace BreakCountdown {

QString remainingTimeText(qint64 breakDurationSeconds, qint64 breakElapsedSeconds)
{
    const qint64 remaining = std::max<qint64>(0, breakDurationSeconds - breakElapsedSeconds);
    return QStringLiteral("%1:%2").arg(remaining / 60).arg(remaining % 60, 2, 10, QLatin1Char('0'));
}

double progress(qint64 breakDurationSeconds, qint64 breakElapsedSeconds)
{
    if (breakDurationSeconds <= 0)
        return 1.0;
    return std::clamp(double(breakElapsedSeconds) / double(breakDurationSeconds), 0.0, 1.0);
}

} // namespace BreakCountdown
