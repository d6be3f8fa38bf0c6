#include "PollSchedule.h"

namespace PollSchedule {

qint64 sleepMs(qint64 elapsedMs)
{
    constexpr qint64 minute = 60 * 1000;
    if (elapsedMs < 10 * minute)
        return 2 * minute;
    if (elapsedMs < 30 * minute)
        return 5 * minute;
    if (elapsedMs < 60 * minute)
        return 10 * minute;
    return 15 * minute;
}

} // namespace PollSchedule
