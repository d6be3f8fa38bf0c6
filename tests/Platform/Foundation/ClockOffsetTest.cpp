#include "Veyrune/Platform/Foundation/ClockOffset.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 Hour = 3'600'000;

QDateTime at(int hour, int minute, int second, int msec = 0)
{
    return QDateTime(QDate(2026, 12, 31), QTime(hour, minute, second, msec), Qt::UTC);
}

TEST(ClockOffsetTest, ReadsTheHttpDateField)
{
    EXPECT_EQ(ClockOffset::fromHttpDate("Thu, 31 Dec 2026 03:46:01 GMT"), at(3, 46, 1));
    EXPECT_EQ(ClockOffset::fromHttpDate(" Thu, 31 Dec 2026 23:05:59 GMT "), at(23, 5, 59));
    for (const char* field : { "", "yesterday", "2026-12-31T03:46:01Z", "Thu, 31 Dec 2026 03:46:01 PST",
             "Thu, 31 Dek 2026 03:46:01 GMT", "Thu, 32 Dec 2026 03:46:01 GMT",
             "Thu, 31 Dec 2026 24:46:01 GMT", "Thu, 3x Dec 2026 03:46:01 GMT" }) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(ClockOffset::fromHttpDate(field).has_value());
    }
}

TEST(ClockOffsetTest, LearnsTheNearestOffsetThatAgreesWithEachAnswer)
{
    struct Case
    {
        const char* name;
        qint64 known;
        QDateTime serverDate;
        QDateTime sent;
        QDateTime received;
        qint64 expected;
    };
    const Case cases[] = {
        // Clocks that agree keep 0, also when the field's second was cut
        // short or the answer took long under load.
        { "agreeing clocks", 0, at(10, 0, 0), at(10, 0, 0, 200), at(10, 0, 0, 400), 0 },
        { "a slow answer", 0, at(10, 0, 5), at(10, 0, 0), at(10, 0, 30), 0 },
        { "a device an hour ahead", 0, at(10, 0, 0), at(11, 0, 0, 100), at(11, 0, 0, 300), -Hour + 900 },
        { "a device an hour behind", 0, at(11, 0, 0), at(10, 0, 0, 100), at(10, 0, 0, 300), Hour - 300 },
        // A known offset stays while an answer agrees with it, however
        // loose: later answers do not wander.
        { "a known offset that agrees", -Hour, at(10, 0, 0), at(10, 59, 59), at(11, 0, 2), -Hour },
        // One that does not agrees moves only as far as the answer asks.
        { "a known offset after the clock was set right", -Hour, at(10, 0, 0), at(10, 0, 0),
            at(10, 0, 0, 500), -500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClockOffset::agreeing(c.known, c.serverDate, c.sent, c.received), c.expected);
    }
}

class ClockTest : public ::testing::Test
{
protected:
    void TearDown() override { Clock::reset(); }

    // How far Clock::now() is from the system's time, in milliseconds.
    static qint64 offFromSystem()
    {
        return Clock::now().toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    }
};

TEST_F(ClockTest, NowIsTheDeviceClockCorrectedByTheLearnedOffset)
{
    Clock::setDeviceSkew(Hour);
    EXPECT_NEAR(offFromSystem(), Hour, 1000) << "nothing learned: the device's clock";
    Clock::setServerOffset(-Hour);
    EXPECT_NEAR(offFromSystem(), 0, 1000);
    EXPECT_NEAR(Clock::deviceNow().toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch(), Hour, 1000);
}

// A clock set anew after the offset was learned (offline, before any answer
// could tell) is measured against the time since boot.
TEST_F(ClockTest, AStepOfTheDeviceClockAfterTheOffsetWasLearnedIsTakenOut)
{
    for (const qint64 step : { 2 * Hour, -3 * Hour }) {
        SCOPED_TRACE(step);
        Clock::reset();
        Clock::setDeviceSkew(-Hour);
        Clock::setServerOffset(Hour);
        Clock::stepDeviceClock(step);
        EXPECT_NEAR(offFromSystem(), 0, 1000);
        EXPECT_NEAR(Clock::serverOffset(), Hour - step, 1000);
    }
}

// What a run keeps and the next one restores: within one boot a step made
// between the two is found; a reading of another boot, or of none (kept by an
// older program), is taken as just learned.
TEST_F(ClockTest, ARestoredReadingFindsAStepOnlyWithinTheSameBoot)
{
    struct Case
    {
        const char* name;
        bool restarted;
        bool withoutBoot;
        qint64 expectedStep;
    };
    const qint64 step = 10 * 60'000;
    const Case cases[] = {
        { "same boot", false, false, step },
        { "after a restart", true, false, 0 },
        { "kept without its boot", false, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::reset();
        Clock::setServerOffset(Hour);
        Clock::Reading kept = Clock::reading();
        if (c.withoutBoot)
            kept.bootId.clear();
        Clock::reset();
        if (c.restarted)
            Clock::restartMachine();
        Clock::setDeviceSkew(step);
        EXPECT_NEAR(Clock::restore(kept), c.expectedStep, 1000);
        EXPECT_NEAR(Clock::serverOffset(), Hour - c.expectedStep, 1000);
    }
}

TEST_F(ClockTest, APinnedNowIsNotCorrected)
{
    const QDateTime pinned = at(9, 0, 0);
    Clock::setServerOffset(Hour);
    Clock::setNow(pinned);
    EXPECT_EQ(Clock::now(), pinned);
    Clock::advance(1500);
    EXPECT_EQ(Clock::now(), pinned.addMSecs(1500));
}

} // namespace
