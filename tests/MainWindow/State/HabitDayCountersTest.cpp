#include "Support/StoreFixture.h"

#include "Veyrune/MainWindow/State/HabitDayCounters.h"
#include "Veyrune/Models/HabitStreak.h"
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

// Habits of every sort beside the one above: each live habit keeps the counters a recount of
// its own logs gives, whatever it held before; a deleted one is left as it was.
TEST_F(HabitDayCountersTest, EveryLiveHabitKeepsTheCountersItsLogsGive)
{
    struct Logged
    {
        int daysAgo;
        bool completed;
        bool slipped;
        std::optional<qint64> value;
    };
    struct HabitCase
    {
        const char* name;
        std::optional<qint64> target;
        std::optional<QString> per;
        QList<Logged> logs;
        // What it holds before: the current streak and the total of completions.
        qint64 heldStreak;
        qint64 heldCompletions;
        bool deleted;
    };
    const QList<HabitCase> cases {
        { "held right, ticked today", 1, QStringLiteral("day"),
            { { 0, true, false, {} }, { 1, true, false, {} } }, 2, 2, false },
        { "held wrong, no logs", 1, QStringLiteral("day"), {}, 5, 9, false },
        { "no target, a slip", std::nullopt, std::nullopt, { { 1, true, false, {} }, { 2, false, true, {} } },
            0, 0, false },
        { "a target of two a day, values", 2, QStringLiteral("day"),
            { { 1, true, false, 2 }, { 2, true, false, 1 }, { 3, true, false, 5 } }, 0, 0, false },
        { "a target of nothing", 0, QStringLiteral("day"), {}, 0, 0, false },
        { "weekly, in capitals", 1, QStringLiteral("WEEK"),
            { { 3, true, false, {} }, { 10, true, false, {} } }, 0, 0, false },
        { "monthly", 3, QStringLiteral("month"), { { 40, true, false, 3 } }, 1, 1, false },
        { "deleted, held wrong", 1, QStringLiteral("day"), { { 1, true, false, {} } }, 7, 0, true },
    };
    QList<std::pair<const HabitCase*, LocalHabit*>> made;
    for (const HabitCase& c : cases) {
        auto* other = context().create<LocalHabit>(
            QUuid::createUuid(), QString::fromUtf8(c.name), std::nullopt, HabitType::positive);
        other->setTargetValue(c.target);
        other->setTargetPer(c.per);
        other->setCurrentStreak(c.heldStreak);
        other->setTotalCompletions(c.heldCompletions);
        if (c.deleted)
            other->setDeletedAt(now.addDays(-1));
        for (const Logged& logged : c.logs) {
            auto* log = context().create<LocalHabitLog>(
                QUuid::createUuid(), other->localId(), QUuid::createUuid(), now.addDays(-logged.daysAgo));
            log->setCompleted(logged.completed);
            log->setSlipped(logged.slipped);
            log->setValue(logged.value);
        }
        made.append({ &c, other });
    }
    ASSERT_TRUE(context().save().ok());
    made.append({ nullptr, habit });
    // A log ticked and not saved yet counts too.
    context()
        .create<LocalHabitLog>(QUuid::createUuid(), habit->localId(), QUuid::createUuid(), now.addDays(-1))
        ->setCompleted(true);

    HabitDayCounters counters(context());
    const QList<LocalHabitLog*> logs = context().fetch<LocalHabitLog>().value();
    for (const auto& [c, held] : made) {
        SCOPED_TRACE(c ? c->name : "ticked the days before yesterday");
        if (c && c->deleted) {
            EXPECT_EQ(held->currentStreak(), c->heldStreak);
            continue;
        }
        const HabitStreakCounts counts = HabitStreak::recount(*held, logs, now);
        EXPECT_EQ(held->currentStreak(), counts.current);
        EXPECT_EQ(held->longestStreak(), counts.longest);
        EXPECT_EQ(held->totalCompletions(), counts.totalCompletions);
        EXPECT_EQ(held->totalSlips(), counts.totalSlips);
    }
    EXPECT_EQ(habit->currentStreak(), 4) << "the unsaved tick of yesterday joins the three before";
    EXPECT_FALSE(context().hasChanges()) << "saved";
}

} // namespace
