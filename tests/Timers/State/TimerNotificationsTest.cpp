#include "TimerTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Timers/State/PomodoroSettings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class TimerNotificationsTest : public ::testing::Test
{
protected:
    TimerFixture f;
};

TEST_F(TimerNotificationsTest, AGoalStartSchedulesItsTargetAndItsCycleEnd)
{
    f.timer().setUsePomodoroTimer(true);
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 1500);

    const auto target = f.notifier.pendingWithPrefix(QStringLiteral("target_duration_"));
    const auto cycle = f.notifier.pendingWithPrefix(QStringLiteral("pomodoro_break_"));
    ASSERT_EQ(target.size(), 1);
    ASSERT_EQ(cycle.size(), 1);
    EXPECT_EQ(target.first().delaySeconds, 1500);
    EXPECT_EQ(cycle.first().delaySeconds, 1500);
    EXPECT_EQ(target.first().title, QStringLiteral("Target Duration Reached"));
    EXPECT_EQ(target.first().body,
        QStringLiteral("You've reached your target duration for \"Read\". Stop or continue?"));
    EXPECT_EQ(target.first().category, QStringLiteral("TIMER_TARGET_REACHED"));
    EXPECT_EQ(cycle.first().body, QStringLiteral("Time for a 5-minute break. You've earned it!"));
    EXPECT_EQ(cycle.first().category, QStringLiteral("POMODORO_BREAK"));
    EXPECT_EQ(f.timer().notificationRequestIds().size(), 2);

    static const QRegularExpression form(
        QStringLiteral("^target_duration_[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(form.match(target.first().identifier).hasMatch()) << target.first().identifier.toStdString();
    EXPECT_TRUE(target.first().playsSound);
}

TEST_F(TimerNotificationsTest, NoTargetLeftSchedulesNoTargetRequest)
{
    const std::optional<qint64> targets[] = { std::nullopt, 0, -30 };
    LocalTask* task
        = f.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt);
    for (const auto& target : targets) {
        f.timer().startTaskTimer(*task, target);
        EXPECT_TRUE(f.notifier.pending.isEmpty());
        f.timer().stopTimer();
    }
}

TEST_F(TimerNotificationsTest, AHabitOnlySchedulesTheEndsOfItsBreaks)
{
    f.timer().setUsePomodoroTimer(true);
    LocalHabit* habit = f.context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    f.timer().startHabitTimer(*habit, 900);
    EXPECT_TRUE(f.notifier.pending.isEmpty());
    f.timer().startBreak();
    EXPECT_EQ(f.notifier.pendingWithPrefix(QStringLiteral("break_end_")).size(), 1);
    f.timer().endBreak();
    EXPECT_TRUE(f.notifier.pending.isEmpty());
    f.timer().startBreak();
    f.timer().stopTimer();
    EXPECT_TRUE(f.notifier.pending.isEmpty());
    EXPECT_TRUE(f.timer().notificationRequestIds().isEmpty());
}

TEST_F(TimerNotificationsTest, ABreakMovesTheTargetByTheWorkLeft)
{
    f.timer().setUsePomodoroTimer(true);
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 1500);
    f.ticks().fire(600);
    f.timer().startBreak();
    f.ticks().fire(300);
    ASSERT_EQ(f.timer().state(), TimerState::Working);
    const auto target = f.notifier.pendingWithPrefix(QStringLiteral("target_duration_"));
    ASSERT_EQ(target.size(), 1);
    EXPECT_EQ(target.first().delaySeconds, 900) << "600 of 1500 work seconds were done before the break";
    const auto cycle = f.notifier.pendingWithPrefix(QStringLiteral("pomodoro_break_"));
    ASSERT_EQ(cycle.size(), 1);
    EXPECT_EQ(cycle.first().delaySeconds, 1500) << "the cycle starts over after a break";
    EXPECT_EQ(f.timer().notificationRequestIds().size(), 2);
}

TEST_F(TimerNotificationsTest, AStopTakesBackEveryPendingRequest)
{
    f.timer().setUsePomodoroTimer(true);
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 1500);
    f.timer().stopTimer();
    EXPECT_TRUE(f.notifier.pending.isEmpty());
    EXPECT_TRUE(f.timer().notificationRequestIds().isEmpty());
}

TEST_F(TimerNotificationsTest, WithAudioRemindersOffEveryRequestIsSilent)
{
    f.defaults().set(PomodoroSettings::AudioRemindersKey, false);
    f.timer().setUsePomodoroTimer(true);
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 2);
    f.ticks().fire(2);
    f.timer().startBreak();
    ASSERT_GE(f.notifier.added.size(), 4);
    for (const TimerNotificationRequest& request : f.notifier.added)
        EXPECT_FALSE(request.playsSound) << request.identifier.toStdString();
}

TEST_F(TimerNotificationsTest, TheTimerAsksOnceAndRegistersItsCategories)
{
    EXPECT_EQ(f.notifier.authorizationRequests, 1);
    TimerNotifications::registerTimerNotificationCategories(f.notifier);
    ASSERT_EQ(f.notifier.categories.size(), 3);
    const TimerNotificationCategory& target = f.notifier.categories.first();
    EXPECT_EQ(target.identifier, QStringLiteral("TIMER_TARGET_REACHED"));
    EXPECT_EQ(target.actions,
        (QList<TimerNotificationAction> { { QStringLiteral("TIMER_STOP"), QStringLiteral("Stop"), true },
            { QStringLiteral("TIMER_CONTINUE"), QStringLiteral("Continue"), false } }));
}

TEST_F(TimerNotificationsTest, ReleasingTheTimerTakesBackShownRequestsToo)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 1500);
    f.timer().setUsePomodoroTimer(true);
    f.timer().startBreak();
    f.releaseManager();
    EXPECT_TRUE(f.notifier.pending.isEmpty());
    EXPECT_FALSE(f.notifier.removedDelivered.isEmpty());
}

} // namespace
