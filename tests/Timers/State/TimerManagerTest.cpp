#include "TimerTestSupport.h"

#include "Support/StoreFile.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <gtest/gtest.h>

namespace {

class TimerManagerTest : public ::testing::Test
{
protected:
    TimerManagerTest()
    {
        QObject::connect(
            &f.notices(), &AppNotices::timerStarted, &receiver, [this] { posted.append("started"); });
        QObject::connect(
            &f.notices(), &AppNotices::timerStopped, &receiver, [this] { posted.append("stopped"); });
    }

    TimerFixture f;
    QObject receiver;
    // The timer's notices so far, in order.
    QStringList posted;
};

TEST_F(TimerManagerTest, StartCountsWorkAndStopStoresAPendingSession)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 1500);

    EXPECT_EQ(f.timer().state(), TimerState::Working);
    EXPECT_TRUE(f.syncBlocks().isBlocked());
    EXPECT_TRUE(f.storedSessions().isEmpty()) << "a running session stays out of the store";
    f.ticks().fire(1200);
    EXPECT_EQ(f.timer().workElapsedSeconds(), 1200);

    EXPECT_TRUE(f.timer().stopAndSave().ok());
    const QList<LocalTimerSession*> sessions = f.storedSessions();
    ASSERT_EQ(sessions.size(), 1);
    const LocalTimerSession& session = *sessions.first();
    EXPECT_EQ(session.goalId(), goal->localId());
    EXPECT_EQ(session.taskId(), std::nullopt);
    EXPECT_EQ(session.userId(), f.userId);
    EXPECT_EQ(session.startedAt(), TimerFixture::Start);
    EXPECT_EQ(session.endedAt(), TimerFixture::Start.addSecs(1200));
    EXPECT_EQ(session.durationSeconds(), 1200);
    EXPECT_EQ(session.targetDurationSeconds(), 1500);
    EXPECT_FALSE(session.wasCompleted());
    EXPECT_FALSE(session.isPomodoroSession());
    EXPECT_TRUE(session.pending());

    EXPECT_EQ(f.timer().state(), TimerState::Stopped);
    EXPECT_EQ(f.timer().workElapsedSeconds(), 0);
    EXPECT_FALSE(f.ticks().isRunning());
    EXPECT_FALSE(f.syncBlocks().isBlocked());
    EXPECT_EQ(posted, (QStringList { "started", "stopped" }));
}

TEST_F(TimerManagerTest, ASessionMeetsItsTargetFromTheWallClockSpan)
{
    const struct
    {
        const char* name;
        std::optional<qint64> target;
        int seconds;
        bool completed;
    } cases[] = {
        { "short of the target", 1500, 1200, false },
        { "on the target", 1500, 1500, true },
        { "past the target", 1500, 1600, true },
        { "no target", std::nullopt, 10, true },
    };
    for (const auto& c : cases) {
        LocalGoal* goal = f.addGoal(QStringLiteral("Goal"));
        f.timer().startGoalTimer(*goal, c.target);
        // The clock, not the beat, decides: a sleeping computer counts no beats.
        Clock::advance(qint64(c.seconds) * 1000);
        f.timer().stopTimer();
        const auto sessions = f.storedSessions();
        const auto* session = *std::find_if(sessions.begin(), sessions.end(),
            [&](LocalTimerSession* s) { return s->goalId() == goal->localId(); });
        EXPECT_EQ(session->durationSeconds(), c.seconds) << c.name;
        EXPECT_EQ(session->wasCompleted(), c.completed) << c.name;
    }
}

TEST_F(TimerManagerTest, AStartIsRefusedWhileATimerRunsOrNobodyIsSignedIn)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    LocalTask* task
        = f.context().create<LocalTask>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt);

    f.signedIn = false;
    f.timer().startGoalTimer(*goal);
    EXPECT_EQ(f.timer().state(), TimerState::Stopped);
    EXPECT_FALSE(f.syncBlocks().isBlocked());

    f.signedIn = true;
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(5);
    f.timer().startTaskTimer(*task);
    EXPECT_EQ(f.timer().currentItem()->id, goal->localId());
    EXPECT_EQ(f.timer().workElapsedSeconds(), 5);
    f.timer().stopTimer();
    EXPECT_EQ(f.storedSessions().size(), 1);

    // While a sign-out runs, a session would be saved into the store it wipes.
    f.timer().setStartsRefused(true);
    f.timer().startGoalTimer(*goal);
    EXPECT_EQ(f.timer().state(), TimerState::Stopped);
    f.timer().setStartsRefused(false);
    f.timer().startGoalTimer(*goal);
    EXPECT_EQ(f.timer().state(), TimerState::Working);
    f.timer().stopTimer();
}

TEST_F(TimerManagerTest, StoppingWithoutASessionDoesNothing)
{
    const SyncBlocks::Hold signingOut = f.syncBlocks().hold(SyncBlockReason::SigningOut);
    EXPECT_TRUE(f.timer().stopAndSave().ok());
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(f.syncBlocks().isBlocked()) << "someone else's block stays";
}

// The timer blocks syncing for its own session only: a sign-out that stops
// it keeps its own block.
TEST_F(TimerManagerTest, AStopLetsGoOfTheTimersBlockAlone)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal);
    EXPECT_TRUE(f.syncBlocks().holds(SyncBlockReason::WorkTimer));
    const SyncBlocks::Hold signingOut = f.syncBlocks().hold(SyncBlockReason::SigningOut);
    f.timer().stopTimer();
    EXPECT_FALSE(f.syncBlocks().holds(SyncBlockReason::WorkTimer));
    EXPECT_TRUE(f.syncBlocks().holds(SyncBlockReason::SigningOut)) << "the sign-out's block stays";
}

TEST_F(TimerManagerTest, TheFirstStopPutsAWaitingItemInProgress)
{
    const QDateTime earlier = TimerFixture::Start.addDays(-3);
    const struct
    {
        std::optional<QString> status;
        QString after;
    } cases[] = {
        { std::nullopt, QStringLiteral("in_progress") },
        { QStringLiteral("todo"), QStringLiteral("in_progress") },
        { QStringLiteral("Not Started"), QStringLiteral("in_progress") },
        { QStringLiteral("In Progress"), QStringLiteral("In Progress") },
        { QStringLiteral("completed"), QStringLiteral("completed") },
    };
    for (const auto& c : cases) {
        LocalGoal* goal = f.addGoal(QStringLiteral("Goal"), c.status);
        const bool waiting = c.after != c.status;
        if (!waiting)
            goal->setStartedAt(earlier);
        f.timer().startGoalTimer(*goal);
        f.ticks().fire(3);
        f.timer().stopTimer();
        EXPECT_EQ(goal->status(), c.after) << c.status.value_or("none").toStdString();
        EXPECT_EQ(goal->pending(), waiting);
        EXPECT_EQ(goal->startedAt(), waiting ? TimerFixture::Start.addSecs(3) : earlier)
            << c.status.value_or("none").toStdString();
        Clock::setNow(TimerFixture::Start);
    }
}

TEST_F(TimerManagerTest, AHabitSessionChangesNoHabit)
{
    LocalHabit* habit = f.context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    habit->setPending(false);
    ASSERT_TRUE(f.context().save().ok());
    f.timer().startHabitTimer(*habit, 600);
    f.ticks().fire(30);
    f.timer().stopTimer();
    ASSERT_EQ(f.storedSessions().size(), 1);
    EXPECT_EQ(f.storedSessions().first()->habitId(), habit->localId());
    EXPECT_FALSE(habit->pending());
    TimerFixture::settle();
    EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
    EXPECT_TRUE(f.delivered.isEmpty());
}

TEST_F(TimerManagerTest, AClockSetBackGivesNoNegativeWork)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 600);
    f.ticks().fire(10);
    Clock::advance(-3600 * 1000);
    f.timer().stopTimer();
    ASSERT_EQ(f.storedSessions().size(), 1);
    EXPECT_EQ(f.storedSessions().first()->durationSeconds(), 0);
    EXPECT_FALSE(f.storedSessions().first()->wasCompleted());
}

TEST_F(TimerManagerTest, TheTargetIsAnnouncedOncePerSession)
{
    // The announcements at the tick; the notice scheduled for the target
    // comes due beside them as the clock passes it.
    const auto announced = [&] {
        QList<NotificationRequest> now;
        for (const NotificationRequest& request : std::as_const(f.delivered))
            if (request.identifier.startsWith(QLatin1String("immediate_target_")))
                now.append(request);
        return now;
    };
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal, 3);
    f.ticks().fire(2);
    TimerFixture::settle();
    EXPECT_TRUE(f.delivered.isEmpty());
    f.ticks().fire(60);
    TimerFixture::settle();
    ASSERT_EQ(announced().size(), 1);
    EXPECT_EQ(announced().first().content.categoryIdentifier, QString());
    EXPECT_EQ(announced().first().content.body,
        QStringLiteral("You've reached your target duration! Stop or continue?"));
    f.timer().stopTimer();

    f.timer().startGoalTimer(*goal, 3);
    f.ticks().fire(3);
    TimerFixture::settle();
    EXPECT_EQ(announced().size(), 2) << "a new session announces again";
}

TEST_F(TimerManagerTest, WithoutATargetNothingIsAnnounced)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(100);
    TimerFixture::settle();
    EXPECT_TRUE(f.dispatcher.pendingRequests().isEmpty());
    EXPECT_TRUE(f.delivered.isEmpty());
}

TEST_F(TimerManagerTest, FormattedWorkTimeHasNoHoursField)
{
    const struct
    {
        int seconds;
        const char* text;
    } cases[] = { { 0, "0:00" }, { 65, "1:05" }, { 62 * 60 + 5, "62:05" } };
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    for (const auto& c : cases) {
        f.timer().startGoalTimer(*goal);
        f.ticks().fire(c.seconds);
        EXPECT_EQ(f.timer().formattedWorkTime(), QLatin1String(c.text));
        f.timer().stopTimer();
    }
}

TEST_F(TimerManagerTest, LoggedSessionsAndTotalsCountOnlyStoredWork)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"), QStringLiteral("todo"));
    ASSERT_TRUE(f.timer().logCompletedSession(*goal, 900).ok());
    EXPECT_EQ(goal->status(), QStringLiteral("in_progress"));

    f.timer().startGoalTimer(*goal);
    f.ticks().fire(100);
    ASSERT_TRUE(f.timer().logCompletedSession(*goal, 300).ok());
    EXPECT_EQ(f.timer().state(), TimerState::Working) << "logging leaves the running timer alone";
    EXPECT_EQ(f.timer().totalTrackedSeconds(*goal), 1200);
    f.timer().stopTimer();
    EXPECT_EQ(f.timer().totalTrackedSeconds(*goal), 1300);

    const auto sessions = f.storedSessions();
    const auto logged = std::count_if(sessions.begin(), sessions.end(), [](LocalTimerSession* s) {
        return s->wasCompleted() && s->targetDurationSeconds() == s->durationSeconds() && s->pending();
    });
    EXPECT_EQ(logged, 2);

    f.signedIn = false;
    EXPECT_FALSE(f.timer().logCompletedSession(*goal, 60).ok()) << "signed out, no session is made";
    EXPECT_EQ(f.storedSessions().size(), 3);
}

// A unit completion from the tray or a detail screen whose save fails: the
// failure comes back, and neither the session nor the item's start rule is
// left in the store's working set for a later, unrelated save to write.
TEST_F(TimerManagerTest, ALoggedSessionWhoseSaveFailsSaysSoAndLeavesNothingForALaterSave)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"), QStringLiteral("todo"));
    {
        RefusedSaves refused(f.context().container().path());
        const Result<void> logged = f.timer().logCompletedSession(*goal, 900);
        ASSERT_FALSE(logged.ok());
        EXPECT_TRUE(logged.error().message.contains(u"could not be saved"))
            << logged.error().message.toStdString();
    }
    EXPECT_FALSE(f.context().hasChanges());
    EXPECT_EQ(goal->status(), QStringLiteral("todo"));
    ASSERT_TRUE(f.context().save().ok());
    EXPECT_TRUE(f.storedSessions().isEmpty());

    ASSERT_TRUE(f.timer().logCompletedSession(*goal, 900).ok());
    EXPECT_EQ(f.storedSessions().size(), 1) << "the retry stores one session";
    EXPECT_EQ(goal->status(), QStringLiteral("in_progress"));
}

TEST_F(TimerManagerTest, TheTimedItemIsKnownWhileTheTimerRuns)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    EXPECT_EQ(f.timer().timedItemId(), std::nullopt);
    f.timer().startGoalTimer(*goal);
    EXPECT_EQ(f.timer().timedItemId(), goal->localId());
    f.timer().stopTimer();
    EXPECT_EQ(f.timer().timedItemId(), std::nullopt);
}

TEST_F(TimerManagerTest, ReleasingTheManagerStoresTheRunningSession)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(30);
    f.releaseManager();
    ASSERT_EQ(f.storedSessions().size(), 1);
    EXPECT_EQ(f.storedSessions().first()->durationSeconds(), 30);
    EXPECT_FALSE(f.syncBlocks().isBlocked());
    EXPECT_EQ(posted.last(), "stopped");
}

TEST_F(TimerManagerTest, TwoManagersOverOneStoreEachKeepTheirOwnSessionAndBlock)
{
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal);
    std::unique_ptr<TimerManager> second = f.makeManager();
    second->startGoalTimer(*goal);
    EXPECT_EQ(f.timer().state(), TimerState::Working) << "a second manager takes nothing from the first";

    second.reset();
    EXPECT_EQ(f.storedSessions().size(), 1);
    EXPECT_TRUE(f.syncBlocks().holds(SyncBlockReason::WorkTimer)) << "the first still times";
    f.timer().stopTimer();
    EXPECT_EQ(f.storedSessions().size(), 2);
    EXPECT_FALSE(f.syncBlocks().isBlocked());
}

TEST_F(TimerManagerTest, SignOutStopsAndSavesBeforeTheWipe)
{
    BackendClient client(QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("anon"),
        std::make_shared<MemorySessionStore>());
    SyncRegistry registry;
    SyncService sync(f.context(), f.syncing(), f.defaults(), client, registry);
    LocalGoal* goal = f.addGoal(QStringLiteral("Read"));
    f.timer().startGoalTimer(*goal);
    f.ticks().fire(600);

    // The sign-out's first step: the session is the leaving user's, stored
    // and recorded, so the last sync carries it.
    ASSERT_TRUE(f.timer().stopAndSave().ok());
    ASSERT_EQ(f.storedSessions().size(), 1);
    EXPECT_EQ(f.storedSessions().first()->userId(), f.userId);
    EXPECT_TRUE(f.storedSessions().first()->pending());
    EXPECT_FALSE(f.syncBlocks().isBlocked()) << "the last sync may run";
    const auto recorded = f.context().recordedChanges(LocalTimerSession::entityDescription());
    EXPECT_TRUE(recorded.ok() && recorded->size() == 1) << "the next push finds it";

    ASSERT_TRUE(sync.clearAllLocalData().ok());
    f.timer().stopTimer();
    f.releaseManager();
    EXPECT_TRUE(f.storedSessions().isEmpty()) << "nothing of the old user is written after the wipe";
}

TEST_F(TimerManagerTest, UsingPomodoroIsRememberedInTheSettings)
{
    EXPECT_FALSE(f.timer().usePomodoroTimer());
    f.timer().setUsePomodoroTimer(true);
    EXPECT_EQ(f.defaults().boolean(QStringLiteral("profile.usePomodoroTimer")), true);
    EXPECT_TRUE(f.makeManager()->usePomodoroTimer());
}

} // namespace
