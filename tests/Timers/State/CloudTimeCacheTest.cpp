#include "TimersBackendSupport.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Timers/State/CloudTimeCache.h"

#include "Sync/LoopbackProxy.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CloudTimeCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        account = TestAccount::create();
        pusher.signIn(account);
        reader.signIn(account);
    }

    // Reads until a refresh has landed; answers the today and total seconds.
    std::pair<std::optional<qint64>, std::optional<qint64>> readAfterRefresh(
        CloudTimeCache& cache, QUuid goal)
    {
        EXPECT_EQ(cache.todaySeconds(goal), std::nullopt) << "the first read never waits";
        EXPECT_TRUE(spinUntil([&] { return !cache.isRefreshing(goal); }));
        return { cache.todaySeconds(goal), cache.totalSeconds(goal) };
    }

    TestAccount account;
    GoalSyncDevice pusher;
    GoalSyncDevice reader;
};

TEST_F(CloudTimeCacheTest, SessionsPushedFromAnotherDeviceMakeTheGoalsTimes)
{
    const QUuid goal = QUuid::createUuid();
    const QDateTime todayStart = LocalCalendar::startOfDay(QDate::currentDate());
    addSession(pusher, account.userId, ItemKind::goal, goal, todayStart, 600);
    addSession(pusher, account.userId, ItemKind::goal, goal, todayStart.addSecs(-600), 3600);
    addSession(pusher, account.userId, ItemKind::goal, QUuid::createUuid(), todayStart, 45);
    addSession(pusher, account.userId, ItemKind::task, goal, todayStart, 45);
    pusher.syncNow();
    // A session deleted on another device counts nowhere.
    const QJsonObject deleted { { QStringLiteral("id"), uuidText(QUuid::createUuid()) },
        { QStringLiteral("goal_id"), uuidText(goal) },
        { QStringLiteral("user_id"), uuidText(account.userId) },
        { QStringLiteral("started_at"), RecordCoding::dateText(todayStart) },
        { QStringLiteral("duration_seconds"), 999 },
        { QStringLiteral("deleted_at"), RecordCoding::dateText(QDateTime::currentDateTimeUtc()) } };
    ASSERT_TRUE(
        runToEnd(pusher.client().from(QStringLiteral("timer_sessions")).insert(deleted).execute()).ok());

    CloudTimeCache cache(reader.client());
    QSignalSpy changed(&cache, &CloudTimeCache::changed);
    const auto [today, total] = readAfterRefresh(cache, goal);
    EXPECT_EQ(today, 600);
    EXPECT_EQ(total, 4200);
    EXPECT_EQ(changed.size(), 1);

    const QUuid idle = QUuid::createUuid();
    const auto [idleToday, idleTotal] = readAfterRefresh(cache, idle);
    EXPECT_EQ(idleToday, 0) << "a goal without sessions reads 0, not nothing";
    EXPECT_EQ(idleTotal, 0);
}

TEST_F(CloudTimeCacheTest, AnAnswerThatArrivesAfterASignOutOrClearAllIsDropped)
{
    const QUuid goal = QUuid::createUuid();
    addSession(pusher, account.userId, ItemKind::goal, goal, QDateTime::currentDateTimeUtc(), 600);
    pusher.syncNow();

    const struct
    {
        const char* name;
        std::function<void(CloudTimeCache&)> meanwhile;
    } cases[] = {
        { "clearAll", [](CloudTimeCache& cache) { cache.clearAll(); } },
        { "sign-out",
            [this](CloudTimeCache& cache) {
                reader.client().auth().signOut();
                cache.clearAll();
            } },
    };
    for (const auto& c : cases) {
        CloudTimeCache cache(reader.client());
        // Runs while the refresh waits for the backend's answer.
        QTimer::singleShot(0, &cache, [&] { c.meanwhile(cache); });
        runToEnd(cache.refreshTimes(goal));
        EXPECT_EQ(cache.totalSeconds(goal), std::nullopt) << c.name;
    }
    EXPECT_FALSE(CloudTimeCache(reader.client()).isRefreshing(goal));
    CloudTimeCache signedOut(reader.client());
    EXPECT_EQ(signedOut.totalSeconds(goal), std::nullopt);
    EXPECT_FALSE(signedOut.isRefreshing(goal)) << "signed out, a read starts no request";
}

TEST_F(CloudTimeCacheTest, AFailedRefreshKeepsTheStaleEntryUnread)
{
    LoopbackProxy proxy(QUrl(TestBackend::require().url));
    GoalSyncDevice offline(proxy.url());
    offline.signIn(account);
    proxy.setMode(LoopbackProxy::Mode::Refuse);
    const QUuid goal = QUuid::createUuid();
    CloudTimeCache cache(offline.client());
    Clock::setNow(QDateTime::currentDateTimeUtc());
    cache.recordTimes(goal, 5, 50);
    Clock::advance(CloudTimeCache::CacheExpiryMs);

    LogCapture log;
    EXPECT_EQ(cache.todaySeconds(goal), std::nullopt);
    EXPECT_TRUE(spinUntil([&] { return !cache.isRefreshing(goal); }));
    EXPECT_TRUE(
        log.contains(QStringLiteral("CloudTimeCache: Failed to refresh times for goal ") + uuidText(goal)));
    EXPECT_EQ(cache.todaySeconds(goal), std::nullopt);
    Clock::reset();
}

} // namespace
