#include "Veyrune/App/PollSchedule.h"

#include <gtest/gtest.h>

namespace {

struct PollCase
{
    const char* name;
    qint64 elapsedMs;
    qint64 sleepMs;
};

class PollScheduleTest : public testing::TestWithParam<PollCase>
{ };

constexpr qint64 s = 1000;

} // namespace

TEST_P(PollScheduleTest, SleepGrowsWithTheTimeSinceStart)
{
    EXPECT_EQ(PollSchedule::sleepMs(GetParam().elapsedMs), GetParam().sleepMs);
}

INSTANTIATE_TEST_SUITE_P(Bounds, PollScheduleTest,
    testing::Values(PollCase { "justStarted", 0, 120 * s }, PollCase { "nineMinutes", 540 * s, 120 * s },
        PollCase { "justBeforeTen", 600 * s - 1, 120 * s }, PollCase { "tenMinutes", 600 * s, 300 * s },
        PollCase { "justBeforeHalfAnHour", 1800 * s - 1, 300 * s },
        PollCase { "halfAnHour", 1800 * s, 600 * s }, PollCase { "justBeforeAnHour", 3600 * s - 1, 600 * s },
        PollCase { "anHour", 3600 * s, 900 * s }, PollCase { "aDay", 86400 * s, 900 * s }),
    [](const auto& info) { return info.param.name; });
