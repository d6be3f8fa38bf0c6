#include "TimerTestSupport.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Timers/State/PomodoroSettings.h"

#include <gtest/gtest.h>

namespace {

class PomodoroCycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.timer().setUsePomodoroTimer(true);
        goal = f.addGoal(QStringLiteral("Read"));
    }

    const LocalTimerSession& session() { return *f.timer().currentSession(); }
    // The cycle length in seconds as the settings give it.
    qint64 workSeconds() { return PomodoroSettings::workDurationSeconds(f.defaults()); }

    TimerFixture f;
    LocalGoal* goal = nullptr;
};

TEST_F(PomodoroCycleTest, ACrossingPromptsAndRecordsOneCycleHoweverLongThePromptWaits)
{
    f.timer().startGoalTimer(*goal);
    EXPECT_TRUE(session().isPomodoroSession());
    f.ticks().fire(1499);
    EXPECT_TRUE(f.presenter.toastTitles.isEmpty());
    f.ticks().fire(1);
    EXPECT_EQ(session().pomodoroCyclesCompleted(), 1);
    EXPECT_EQ(f.presenter.toastTitles.value(0), QStringLiteral("Time for a Break!"));
    EXPECT_EQ(f.timer().pomodoroToastMessage(), QStringLiteral("You've worked for 25 minutes."));
    EXPECT_DOUBLE_EQ(f.presenter.lastToastSeconds, 5.0);

    f.ticks().fire(40);
    EXPECT_EQ(session().pomodoroCyclesCompleted(), 1) << "one cycle per crossing, not per second";
    EXPECT_EQ(f.timer().state(), TimerState::Working);
    EXPECT_GT(f.presenter.toastTitles.size(), 1) << "the unanswered prompt stays in view";

    Q_EMIT f.notices().breakRequested();
    EXPECT_EQ(f.timer().state(), TimerState::OnBreak);
    EXPECT_TRUE(f.presenter.breakShown);
    EXPECT_EQ(f.timer().pomodoroWorkCycleElapsed(), 0);

    f.ticks().fire(300);
    EXPECT_EQ(f.timer().state(), TimerState::Working) << "the break ends by itself";
    EXPECT_FALSE(f.presenter.breakShown);
    EXPECT_EQ(session().breakTimeSeconds(), 300);
    f.ticks().fire(1500);
    EXPECT_EQ(session().pomodoroCyclesCompleted(), 2);
}

TEST_F(PomodoroCycleTest, WithTheToastOffTheBreakStartsOnTheCrossing)
{
    f.defaults().set(PomodoroSettings::ToastEnabledKey, false);
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(1500);
    EXPECT_EQ(f.timer().state(), TimerState::OnBreak);
    EXPECT_TRUE(f.presenter.toastTitles.isEmpty());
    const auto breakEnd = f.pendingWithPrefix(QStringLiteral("break_end_"));
    ASSERT_EQ(breakEnd.size(), 1);
    EXPECT_EQ(TimerFixture::delayOf(breakEnd.first()), 300);
    EXPECT_EQ(breakEnd.first().content.categoryIdentifier, QStringLiteral("POMODORO_WORK"));
}

TEST_F(PomodoroCycleTest, SnoozeMovesThePromptFiveWorkMinutesOn)
{
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(1500);
    Q_EMIT f.notices().breakSnoozed();
    EXPECT_EQ(f.timer().pomodoroWorkCycleElapsed(), 1200);
    EXPECT_EQ(f.presenter.toastTitles.last(), QStringLiteral("Snoozed"));
    EXPECT_DOUBLE_EQ(f.presenter.lastToastSeconds, 2.0);
    const qsizetype prompts = f.presenter.toastTitles.size();
    f.ticks().fire(299);
    EXPECT_EQ(f.presenter.toastTitles.size(), prompts);
    f.ticks().fire(1);
    EXPECT_EQ(f.presenter.toastTitles.last(), QStringLiteral("Time for a Break!"));
    EXPECT_EQ(session().pomodoroCyclesCompleted(), 2) << "the snoozed cycle crossed the length again";

    f.timer().stopTimer();
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(200);
    f.timer().snooze();
    EXPECT_EQ(f.timer().pomodoroWorkCycleElapsed(), 0);
}

TEST_F(PomodoroCycleTest, OperationsInTheWrongStateChangeNothing)
{
    f.timer().startBreak();
    EXPECT_EQ(f.timer().state(), TimerState::Stopped);
    f.timer().startGoalTimer(*goal);
    f.timer().endBreak();
    EXPECT_EQ(f.timer().state(), TimerState::Working);
    f.timer().startBreak();
    f.ticks().fire(10);
    f.timer().startBreak();
    f.timer().snooze();
    EXPECT_EQ(f.timer().breakElapsedSeconds(), 10);
    EXPECT_EQ(f.timer().state(), TimerState::OnBreak);
}

TEST_F(PomodoroCycleTest, ABreakEndedEarlyCountsWhatItLasted)
{
    f.timer().startGoalTimer(*goal);
    f.timer().startBreak();
    f.ticks().fire(120);
    f.timer().endBreak();
    EXPECT_EQ(session().breakTimeSeconds(), 120);
    EXPECT_TRUE(f.pendingWithPrefix(QStringLiteral("break_end_")).isEmpty());
}

TEST_F(PomodoroCycleTest, StoppingDuringABreakCountsTheBreakAndClosesIt)
{
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(600);
    f.timer().startBreak();
    f.ticks().fire(90);
    f.timer().stopTimer();
    ASSERT_EQ(f.storedSessions().size(), 1);
    EXPECT_EQ(f.storedSessions().first()->breakTimeSeconds(), 90);
    EXPECT_EQ(f.storedSessions().first()->durationSeconds(), 600);
    EXPECT_FALSE(f.presenter.breakShown);
    EXPECT_FALSE(f.ticks().isRunning());
    EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
}

TEST_F(PomodoroCycleTest, WithoutABreakWindowTheMainWindowShowsTheBreak)
{
    f.timer().setBreakPresenter(nullptr);
    f.timer().startGoalTimer(*goal);
    f.timer().startBreak();
    EXPECT_TRUE(f.timer().showBreakOverlay());
    f.ticks().fire(300);
    EXPECT_FALSE(f.timer().showBreakOverlay());
}

TEST_F(PomodoroCycleTest, LengthsThatCannotRunReadAsOneMinute)
{
    const struct
    {
        const char* name;
        QVariant work;
        QVariant pause;
        qint64 workSeconds;
        qint64 breakSeconds;
    } cases[] = {
        { "nothing stored", QVariant(), QVariant(), 1500, 300 },
        { "stored as text", QStringLiteral("10"), QStringLiteral("5"), 1500, 300 },
        { "zero", qint64(0), qint64(0), 60, 60 },
        { "negative", qint64(-5), qint64(-1), 60, 60 },
        { "an hour", qint64(60), qint64(60), 3600, 3600 },
    };
    for (const auto& c : cases) {
        f.defaults().set(PomodoroSettings::WorkDurationKey, c.work);
        f.defaults().set(PomodoroSettings::BreakDurationKey, c.pause);
        EXPECT_EQ(PomodoroSettings::workDurationSeconds(f.defaults()), c.workSeconds) << c.name;
        EXPECT_EQ(PomodoroSettings::pomodoroBreakDurationSeconds(f.defaults()), c.breakSeconds) << c.name;
    }

    f.defaults().set(PomodoroSettings::WorkDurationKey, qint64(0));
    f.defaults().set(PomodoroSettings::BreakDurationKey, qint64(0));
    f.timer().startGoalTimer(*goal);
    ASSERT_EQ(f.pendingWithPrefix(QStringLiteral("pomodoro_break_")).size(), 1);
    EXPECT_EQ(TimerFixture::delayOf(f.pendingWithPrefix(QStringLiteral("pomodoro_break_")).first()), 60);
    f.ticks().fire(1);
    EXPECT_EQ(f.timer().state(), TimerState::Working) << "a zero length gives no instant prompt";
    f.ticks().fire(59);
    f.timer().startBreak();
    ASSERT_EQ(f.pendingWithPrefix(QStringLiteral("break_end_")).size(), 1);
    EXPECT_EQ(TimerFixture::delayOf(f.pendingWithPrefix(QStringLiteral("break_end_")).first()), 60);
    f.ticks().fire(1);
    EXPECT_EQ(f.timer().state(), TimerState::OnBreak) << "nor an instant end of the break";
}

} // namespace
