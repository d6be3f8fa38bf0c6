#pragma once

#include <QString>

// What the break overlay shows of a running break.
namespace BreakCountdown {

// "%d:%02d" of the seconds left; a break past its length shows 0:00.
QString remainingTimeText(qint64 breakDurationSeconds, qint64 breakElapsedSeconds);
// 0 at the start, 1 at the end, never outside that range.
double progress(qint64 breakDurationSeconds, qint64 breakElapsedSeconds);

} // namespace BreakCountdown
