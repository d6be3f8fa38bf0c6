#include "TimerTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Timers/State/PomodoroSettings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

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

    const auto target = f.pendingWithPrefix(QStringLiteral("target_duration_"));
    const auto cycle = f.pendingWithPrefix(QStringLiteral("pomodoro_break_"));
    ASSERT_EQ(target.size(), 1);
    ASSERT_EQ(cycle.size(), 1);
    EXPECT_EQ(TimerFixture::delayOf(target.first()), 1500);
    EXPECT_EQ(TimerFixture::delayOf(cycle.first()), 1500);
    EXPECT_EQ(target.first().content.title, QStringLiteral("Target Duration Reached"));
    EXPECT_EQ(target.first().content.body,
        QStringLiteral("You've reached your target duration for \"Read\". Stop or continue?"));
    EXPECT_EQ(target.first().content.categoryIdentifier, QStringLiteral("TIMER_TARGET_REACHED"));
    EXPECT_EQ(cycle.first().content.body, QStringLiteral("Time for a 5-minute break. You've earned it!"));
    EXPECT_EQ(cycle.first().content.categoryIdentifier, QStringLiteral("POMODORO_BREAK"));
    EXPECT_EQ(f.timer().notificationRequestIds().size(), 2);

    static const QRegularExpression form(
        QStringLiteral("^target_duration_[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(form.match(target.first().identifier).hasMatch()) << target.first().identifier.toStdString();
    EXPECT_TRUE(target.first().content.sound);
}

TEST_F(TimerNotificationsTest, NoTargetLeftSchedulesNoTargetRequest)
{
    const std::optional<qint64> targets[] = { std::nullopt, 0, -30 };
    LocalTask* task
        = f.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt);
    for (const auto& target : targets) {
        f.timer().startTaskTimer(*task, target);
        EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
        f.timer().stopTimer();
    }
}

TEST_F(TimerNotificationsTest, AHabitOnlySchedulesTheEndsOfItsBreaks)
{
    f.timer().setUsePomodoroTimer(true);
    LocalHabit* habit = f.context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    f.timer().startHabitTimer(*habit, 900);
    EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
    f.timer().startBreak();
    EXPECT_EQ(f.pendingWithPrefix(QStringLiteral("break_end_")).size(), 1);
    f.timer().endBreak();
    EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
    f.timer().startBreak();
    f.timer().stopTimer();
    EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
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
    const auto target = f.pendingWithPrefix(QStringLiteral("target_duration_"));
    ASSERT_EQ(target.size(), 1);
    EXPECT_EQ(TimerFixture::delayOf(target.first()), 900)
        << "600 of 1500 work seconds were done before the break";
    const auto cycle = f.pendingWithPrefix(QStringLiteral("pomodoro_break_"));
    ASSERT_EQ(cycle.size(), 1);
    EXPECT_EQ(TimerFixture::delayOf(cycle.first()), 1500) << "the cycle starts over after a break";
    EXPECT_EQ(f.timer().notificationRequestIds().size(), 2);
}

TEST_F(TimerNotificationsTest, AStopTakesBackEveryPendingRequest)
{
    f.timer().setUsePomodoroTimer(true);
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 1500);
    f.timer().stopTimer();
    EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
    EXPECT_TRUE(f.timer().notificationRequestIds().isEmpty());
}

TEST_F(TimerNotificationsTest, WithAudioRemindersOffEveryRequestIsSilent)
{
    f.defaults().set(PomodoroSettings::AudioRemindersKey, false);
    f.timer().setUsePomodoroTimer(true);
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 2000);
    f.ticks().fire(1500);
    f.timer().startBreak();
    f.ticks().fire(300);
    f.ticks().fire(500);
    TimerFixture::settle();
    // The target reached is told at once; the notice scheduled for it came
    // due as well, the clock having passed it.
    ASSERT_TRUE(std::any_of(f.delivered.cbegin(), f.delivered.cend(), [](const NotificationRequest& r) {
        return r.identifier.startsWith(u"immediate_target_");
    })) << "the target, reached";
    QList<NotificationRequest> every = f.dispatcher.pendingRequests() + f.delivered;
    ASSERT_GE(every.size(), 3);
    for (const NotificationRequest& request : every)
        EXPECT_FALSE(request.content.sound) << request.identifier.toStdString();
    EXPECT_FALSE(f.server.shown.first().sound);
}

TEST_F(TimerNotificationsTest, TheTimerRegistersItsCategoriesAndStopsOnStop)
{
    const auto categories = f.dispatcher.categories();
    ASSERT_EQ(categories.size(), 3);
    const NotificationCategory& target = categories.first();
    EXPECT_EQ(target.identifier, QStringLiteral("TIMER_TARGET_REACHED"));
    EXPECT_EQ(target.actions,
        (QList<NotificationAction> {
            { QStringLiteral("TIMER_STOP"), QStringLiteral("Stop"), NotificationAction::Option::destructive },
            { QStringLiteral("TIMER_CONTINUE"), QStringLiteral("Continue"),
                NotificationAction::Option::none } }));

    // A target notification that has been shown, answered with "Stop".
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 1500);
    f.dispatcher.add({ QStringLiteral("target_duration_shown"),
        { QStringLiteral("Target Duration Reached"), QString(), true, QStringLiteral("TIMER_TARGET_REACHED"),
            {} },
        std::nullopt });
    TimerFixture::settle();
    ASSERT_EQ(f.server.shown.size(), 1);
    EXPECT_EQ(f.server.shown.first().actions.size(), 2);
    Q_EMIT f.server.actionInvoked(1, QStringLiteral("TIMER_CONTINUE"));
    EXPECT_EQ(f.timer().state(), TimerState::Working);
    Q_EMIT f.server.actionInvoked(1, QStringLiteral("TIMER_STOP"));
    EXPECT_EQ(f.timer().state(), TimerState::Stopped);
    EXPECT_EQ(f.storedSessions().size(), 1);
}

TEST_F(TimerNotificationsTest, RemovingAllTakesBackShownRequestsToo)
{
    TimerNotifications notifications(f.dispatcher);
    notifications.scheduleBreakEndNotification(0, true);
    notifications.schedulePomodoroBreakNotification(600, true);
    TimerFixture::settle();
    ASSERT_EQ(f.server.shown.size(), 1);
    notifications.removeAll();
    EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
    EXPECT_EQ(f.server.closed, QList<uint> { 1 });
    EXPECT_TRUE(notifications.requestIds().isEmpty());
}

} // namespace
