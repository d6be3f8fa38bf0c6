#include "Support/StoreFixture.h"

#include "Veyrune/MainWindow/State/HabitDayCounters.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

// A window made after days without a tick (the program closed meanwhile)
// stores the streaks the logs give today, and so does each new day; the
// recount is never an edit of the habit.

namespace {

class HabitDayCountersTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        Clock::setNow(now);
        habit = context().create<LocalHabit>(
            QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
        // Ticked on the three days before yesterday, as the last tick counted them.
        for (int daysAgo : { 4, 3, 2 }) {
            auto* log = context().create<LocalHabitLog>(
                QUuid::createUuid(), habit->localId(), QUuid::createUuid(), now.addDays(-daysAgo));
            log->setCompleted(true);
        }
        habit->setCurrentStreak(3);
        habit->setLongestStreak(3);
        habit->setTotalCompletions(3);
        habit->setUpdatedAt(now.addDays(-2));
        habit->setPending(false);
        ASSERT_TRUE(context().save().ok());
        context().acceptChanges(
            LocalHabit::entityDescription(), *context().recordedChanges(LocalHabit::entityDescription()));
        ASSERT_TRUE(context().save().ok());
    }
    void TearDown() override
    {
        Clock::reset();
        StoreFixture::TearDown();
    }

    LocalHabit* habit = nullptr;
};

TEST_F(HabitDayCountersTest, AWindowMadeAfterMissedDaysStoresTheStreakOfToday)
{
    HabitDayCounters counters(context());
    EXPECT_EQ(habit->currentStreak(), 0) << "yesterday was missed";
    EXPECT_EQ(habit->longestStreak(), 3);
    EXPECT_EQ(habit->totalCompletions(), 3);
    EXPECT_FALSE(context().hasChanges()) << "saved";
    EXPECT_EQ(habit->updatedAt(), now.addDays(-2)) << "not stamped";
    EXPECT_FALSE(habit->pending());
    EXPECT_TRUE(context().recordedChanges(LocalHabit::entityDescription())->isEmpty()) << "nothing to send";
}

TEST_F(HabitDayCountersTest, ANewDayEndsAStreakThatMissedTheDayBefore)
{
    Clock::setNow(now.addDays(-2));
    HabitDayCounters counters(context());
    EXPECT_EQ(habit->currentStreak(), 3) << "ticked today";
    Clock::setNow(now.addDays(-1));
    counters.recount();
    EXPECT_EQ(habit->currentStreak(), 3) << "today is still open";
    Clock::setNow(now);
    counters.recount();
    EXPECT_EQ(habit->currentStreak(), 0);
}

} // namespace
