#include "TimersBackendSupport.h"

#include "Veyrune/Timers/State/CloudTimeCache.h"
#include "Veyrune/Timers/State/TimerSessionLoading.h"

#include "Sync/LoopbackProxy.h"

#include <gtest/gtest.h>

namespace {

using Source = TimerSessionLoading::Loaded::Source;

class TimerSessionLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        account = TestAccount::create();
        pusher.signIn(account);
    }

    TimerSessionLoading::Loaded load(GoalSyncDevice& device, CloudTimeCache& cache, ItemKind kind, QUuid id)
    {
        return runToEnd(
            TimerSessionLoading::loadTimerSessions(device.client(), device.context(), cache, kind, id));
    }

    TestAccount account;
    GoalSyncDevice pusher;
    QDateTime now = QDateTime::currentDateTimeUtc();
};

TEST_F(TimerSessionLoadingTest, TheItemsSessionsFromEveryDeviceNewestFirst)
{
    const QUuid goal = QUuid::createUuid();
    const QUuid task = QUuid::createUuid();
    LocalTimerSession* older
        = addSession(pusher, account.userId, ItemKind::goal, goal, now.addSecs(-7200), 600);
    LocalTimerSession* newer
        = addSession(pusher, account.userId, ItemKind::goal, goal, now.addSecs(-3600), 1500, true);
    newer->setPomodoroCyclesCompleted(1);
    newer->setBreakTimeSeconds(300);
    ASSERT_TRUE(pusher.context().save().ok());
    addSession(pusher, account.userId, ItemKind::goal, QUuid::createUuid(), now, 45);
    addSession(pusher, account.userId, ItemKind::task, task, now, 90);
    pusher.syncNow();

    GoalSyncDevice reader;
    reader.signIn(account);
    CloudTimeCache cache(reader.client());
    const TimerSessionLoading::Loaded goalSessions = load(reader, cache, ItemKind::goal, goal);
    ASSERT_EQ(goalSessions.source, Source::Backend);
    ASSERT_EQ(goalSessions.sessions.size(), 2);
    const TrackedSession& first = goalSessions.sessions.first();
    EXPECT_EQ(first.localId, newer->localId());
    EXPECT_EQ(first.startedAt, newer->startedAt());
    EXPECT_EQ(first.durationSeconds, 1500);
    EXPECT_TRUE(first.isPomodoroSession);
    EXPECT_EQ(first.pomodoroCyclesCompleted, 1);
    EXPECT_EQ(first.breakTimeSeconds, 300);
    EXPECT_TRUE(first.wasCompleted);
    EXPECT_EQ(goalSessions.sessions.last().localId, older->localId());
    EXPECT_EQ(cache.totalSeconds(goal), 2100) << "a goal's load seeds the cache";

    const TimerSessionLoading::Loaded taskSessions = load(reader, cache, ItemKind::task, task);
    ASSERT_EQ(taskSessions.sessions.size(), 1);
    EXPECT_EQ(taskSessions.sessions.first().taskId, task);
    EXPECT_EQ(cache.totalSeconds(task), std::nullopt) << "a task's load leaves the cache alone";
}

TEST_F(TimerSessionLoadingTest, WithoutTheBackendThisDevicesSessionsAreShown)
{
    LoopbackProxy proxy(QUrl(TestBackend::require().url));
    GoalSyncDevice device(proxy.url());
    device.signIn(account);
    CloudTimeCache cache(device.client());
    const QUuid goal = QUuid::createUuid();
    addSession(device, account.userId, ItemKind::goal, goal, now.addSecs(-60), 30);
    addSession(device, account.userId, ItemKind::goal, goal, now.addSecs(-30), 20);

    const TimerSessionLoading::Loaded online = load(device, cache, ItemKind::goal, goal);
    EXPECT_EQ(online.source, Source::Backend);
    ASSERT_EQ(online.sessions.size(), 2) << "not pushed yet, yet the user's own work";
    EXPECT_EQ(online.sessions.first().durationSeconds, 20) << "newest first";

    proxy.setMode(LoopbackProxy::Mode::Refuse);
    const TimerSessionLoading::Loaded offline = load(device, cache, ItemKind::goal, goal);
    EXPECT_EQ(offline.source, Source::Local);
    ASSERT_EQ(offline.sessions.size(), 2);
    EXPECT_EQ(offline.sessions.first().durationSeconds, 20) << "newest first";
}

TEST_F(TimerSessionLoadingTest, ThisDevicesUnsentSessionsStandAmongTheServersOnceEach)
{
    const QUuid goal = QUuid::createUuid();
    addSession(pusher, account.userId, ItemKind::goal, goal, now.addSecs(-7200), 600);
    addSession(pusher, account.userId, ItemKind::goal, goal, now.addSecs(-3600), 900);
    pusher.syncNow();
    LocalTimerSession* unsent
        = addSession(pusher, account.userId, ItemKind::goal, goal, now.addSecs(-60), 45);
    addSession(pusher, account.userId, ItemKind::task, QUuid::createUuid(), now.addSecs(-30), 30);
    ASSERT_TRUE(unsent->pending());

    CloudTimeCache cache(pusher.client());
    const TimerSessionLoading::Loaded loaded = load(pusher, cache, ItemKind::goal, goal);
    ASSERT_EQ(loaded.source, Source::Backend);
    QList<qint64> durations;
    for (const TrackedSession& session : loaded.sessions)
        durations.append(session.durationSeconds);
    EXPECT_EQ(durations, (QList<qint64> { 45, 900, 600 }))
        << "the sent sessions once, the unsent one among them, newest first, no other item's";
    EXPECT_EQ(loaded.sessions.first().localId, unsent->localId());
}

TEST_F(TimerSessionLoadingTest, ARefusedTokenGetsOneRefreshThenTheLocalSessions)
{
    LoopbackProxy proxy(QUrl(TestBackend::require().url));
    GoalSyncDevice device(proxy.url());
    device.signIn(account);
    int reads = 0;
    int refreshes = 0;
    proxy.setRule([&](const QByteArray& line) {
        if (line.contains("/auth/v1/token"))
            ++refreshes;
        if (!line.contains("/rest/v1/timer_sessions"))
            return LoopbackProxy::Mode::Forward;
        ++reads;
        return LoopbackProxy::Mode::Answer401;
    });
    CloudTimeCache cache(device.client());
    const TimerSessionLoading::Loaded loaded = load(device, cache, ItemKind::goal, QUuid::createUuid());
    EXPECT_EQ(loaded.source, Source::Local);
    // Each read is retried once by the client after its own renewal; the
    // loader renews once more and reads once more, and then stops.
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(refreshes, 3);
}

TEST_F(TimerSessionLoadingTest, AnyOtherFailureGoesStraightToTheLocalSessions)
{
    LoopbackProxy proxy(QUrl(TestBackend::require().url));
    GoalSyncDevice device(proxy.url());
    device.signIn(account);
    int refreshes = 0;
    proxy.setRule([&](const QByteArray& line) {
        if (line.contains("/auth/v1/token"))
            ++refreshes;
        return line.contains("/rest/v1/timer_sessions") ? LoopbackProxy::Mode::Answer500
                                                        : LoopbackProxy::Mode::Forward;
    });
    CloudTimeCache cache(device.client());
    EXPECT_EQ(load(device, cache, ItemKind::habit, QUuid::createUuid()).source, Source::Local);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(TimerSessionLoadingTest, SignedOutTheLoadEndsAtOnce)
{
    GoalSyncDevice signedOut;
    CloudTimeCache cache(signedOut.client());
    const TimerSessionLoading::Loaded loaded = load(signedOut, cache, ItemKind::goal, QUuid::createUuid());
    EXPECT_EQ(loaded.source, Source::Nothing);
}

} // namespace
