#include "RecordingDomain.h"
#include "SyncTestSupport.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/StoreAccount.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const TestAccount& sharedAccount()
{
    static const TestAccount account = TestAccount::create();
    return account;
}

// A signed-in device with a watching domain and a pinned clock.
class SyncEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.signIn(sharedAccount());
        domain = std::make_shared<RecordingDomain>();
        device.registry().add(domain);
        Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
    }
    void TearDown() override { Clock::reset(); }

    TestDevice device;
    std::shared_ptr<RecordingDomain> domain;
};

TEST_F(SyncEntryTest, GuardsRefuseWithoutTouchingState)
{
    struct Case
    {
        const char* name;
        std::function<SyncBlocks::Hold(TestDevice&)> arrange;
        QString expectedLine;
    };
    const auto holding = [](SyncBlockReason reason) {
        return [reason](TestDevice& d) { return d.service().blocks().hold(reason); };
    };
    const QList<Case> cases {
        { "signing out", holding(SyncBlockReason::SigningOut), "❌ Sync blocked globally" },
        { "signed out, data not wiped", holding(SyncBlockReason::SignedOut), "❌ Sync blocked globally" },
        { "work timer running", holding(SyncBlockReason::WorkTimer),
            "❌ Sync skipped: timer is actively running" },
        { "signed out",
            [](TestDevice& d) {
                (void)runToEnd(d.client().auth().signOut());
                return SyncBlocks::Hold {};
            },
            "❌ Sync aborted: no authenticated user" },
        { "the store is another account's",
            [](TestDevice& d) {
                EXPECT_TRUE(StoreAccount::record(d.context(), QUuid::createUuid()).ok());
                return SyncBlocks::Hold {};
            },
            "❌ Sync aborted: the store is another account's" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDevice local;
        local.signIn(sharedAccount());
        auto watcher = std::make_shared<RecordingDomain>();
        local.registry().add(watcher);
        const QDateTime before = local.service().lastSyncAttemptTime();
        const SyncBlocks::Hold hold = c.arrange(local);

        LogCapture log;
        runToEnd(local.service().sync());

        EXPECT_TRUE(log.contains(c.expectedLine)) << log.lines().join('\n').toStdString();
        EXPECT_FALSE(log.contains("Starting sync operation"));
        EXPECT_TRUE(watcher->applied.isEmpty());
        EXPECT_EQ(local.service().lastSyncAttemptTime(), before)
            << "a refused call does not move the throttle";
        EXPECT_FALSE(local.service().isSyncing());
        TearDown();
    }
}

TEST_F(SyncEntryTest, ASecondPullRunsOnlyWhenThePushSentSomething)
{
    LogCapture log;
    runToEnd(device.service().sync());
    EXPECT_EQ(domain->applied.size(), 1);
    EXPECT_EQ(domain->pushes, 1);
    EXPECT_TRUE(log.contains("ℹ️ Second PULL skipped: the push sent nothing"))
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(device.service().isInitialSyncComplete());

    domain->onPush = [](SyncContext& context) { context.rowsSent = 1; };
    runToEnd(device.service().sync(SyncService::Force::Yes));
    EXPECT_EQ(domain->applied.size(), 3) << "pull, push, pull";
}

TEST_F(SyncEntryTest, ThrottleCountsFromTheLastStartedSync)
{
    runToEnd(device.service().sync());
    ASSERT_EQ(domain->applied.size(), 1);
    EXPECT_EQ(domain->pushes, 1);
    EXPECT_TRUE(device.service().isInitialSyncComplete());

    Clock::advance(29'900);
    {
        LogCapture log;
        runToEnd(device.service().sync());
        EXPECT_TRUE(log.contains("❌ Sync skipped: too soon since last attempt (29.9s < 30.0s)"))
            << log.lines().join('\n').toStdString();
    }
    EXPECT_EQ(domain->pushes, 1);

    runToEnd(device.service().sync(SyncService::Force::Yes));
    EXPECT_EQ(domain->pushes, 2) << "force skips the throttle";

    Clock::advance(30'000);
    runToEnd(device.service().sync());
    EXPECT_EQ(domain->pushes, 3) << "exactly 30 s later passes";
}

// A change saved just after a sync is sent when the throttle ends, once,
// however many calls it refused; a sync started before then sends it instead.
TEST_F(SyncEntryTest, CallsInsideTheThrottleAreHeldForItsEnd)
{
    runToEnd(device.service().sync());
    ASSERT_EQ(domain->pushes, 1);
    Clock::advance(29'900);
    LogCapture log;
    for (int call = 0; call < 3; ++call)
        runToEnd(device.service().sync());
    EXPECT_EQ(domain->pushes, 1);
    EXPECT_TRUE(device.service().holdsSync());
    EXPECT_EQ(log.lines().filter("Sync held until the limit ends (in 0.1s)").size(), 1)
        << log.lines().join('\n').toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return domain->pushes == 2 && !device.service().isSyncing(); }, 10000))
        << "the held call runs when the throttle ends";
    EXPECT_FALSE(device.service().holdsSync());

    runToEnd(device.service().sync());
    EXPECT_TRUE(device.service().holdsSync()) << "the throttle counts from the held run";
    runToEnd(device.service().sync(SyncService::Force::Yes));
    EXPECT_EQ(domain->pushes, 3);
    EXPECT_FALSE(device.service().holdsSync()) << "the forced run sent what the held call was for";
}

TEST_F(SyncEntryTest, CallDuringARunningSyncWaitsThenMeetsTheThrottle)
{
    LogCapture log;
    QCoro::Task<void> first = device.service().sync();
    EXPECT_TRUE(device.service().isSyncing());
    runToEnd(device.service().sync());
    runToEnd(std::move(first));

    EXPECT_TRUE(log.contains("⏳ Waiting for ongoing sync to complete..."))
        << log.lines().join('\n').toStdString();
    EXPECT_LT(log.indexOf("Waiting for ongoing sync"), log.indexOf("SYNC COMPLETED"));
    EXPECT_TRUE(log.contains("too soon since last attempt"));
    EXPECT_EQ(domain->pushes, 1);
    EXPECT_FALSE(device.service().isSyncing());
}

TEST_F(SyncEntryTest, WaitingCallSeesABlockSetWhileItWaited)
{
    LogCapture log;
    QCoro::Task<void> first = device.service().sync();
    QCoro::Task<void> second = device.service().sync(SyncService::Force::Yes);
    const SyncBlocks::Hold signingOut = device.service().blocks().hold(SyncBlockReason::SigningOut);
    runToEnd(std::move(first));
    runToEnd(std::move(second));

    EXPECT_GT(log.indexOf("❌ Sync blocked globally"), log.indexOf("Waiting for ongoing sync"))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(domain->pushes, 1) << "the waiting call must not sync after sign-out blocked syncing";
}

TEST_F(SyncEntryTest, TwoServicesNeverRunTheirPipelinesOnOneStoreAtOnce)
{
    std::unique_ptr<SyncService> other = device.makeService();
    LogCapture log;
    QCoro::Task<void> first = device.service().sync();
    QCoro::Task<void> second = other->sync();
    runToEnd(std::move(first));
    runToEnd(std::move(second));

    EXPECT_TRUE(log.contains("Waiting for ongoing sync")) << log.lines().join('\n').toStdString();
    EXPECT_EQ(domain->pushes, 2) << "each service has its own throttle, so both run, one after the other";
    EXPECT_EQ(domain->maxRunning, 1);
    EXPECT_EQ(log.lines().filter("Starting PUSH").size(), 2);
    const qsizetype firstStart = log.indexOf("Starting sync operation");
    const qsizetype secondStart = log.indexOf("Starting sync operation", firstStart + 1);
    EXPECT_LT(log.indexOf("SYNC COMPLETED"), secondStart)
        << "the second run starts after the first has ended";
}

TEST_F(SyncEntryTest, CancellationStopsBetweenPhases)
{
    domain->onApply = [this](SyncContext&) { device.service().cancelCurrentSync(); };
    LogCapture log;
    runToEnd(device.service().sync());

    EXPECT_TRUE(log.contains("❌ Task cancelled before push")) << log.lines().join('\n').toStdString();
    EXPECT_EQ(domain->pushes, 0);
    EXPECT_EQ(domain->applied.size(), 1);
    EXPECT_TRUE(log.contains("===== SYNC COMPLETED ====="));
    EXPECT_FALSE(device.service().isInitialSyncComplete()) << "a cancelled run is not a completed first sync";
    EXPECT_FALSE(device.service().isSyncing());
}

TEST_F(SyncEntryTest, CancelledAfterThePushSkipsTheSecondPull)
{
    domain->onPush = [this](SyncContext&) { device.service().cancelCurrentSync(); };
    LogCapture log;
    runToEnd(device.service().sync());

    EXPECT_TRUE(log.contains("❌ Task cancelled before second pull")) << log.lines().join('\n').toStdString();
    EXPECT_EQ(domain->applied.size(), 1);
}

TEST_F(SyncEntryTest, AServiceDroppedWhileItSyncsLeavesTheStoreFree)
{
    std::unique_ptr<SyncService> doomed = device.makeService();
    QCoro::Task<void> running = doomed->sync();
    ASSERT_TRUE(doomed->isSyncing());
    doomed.reset();
    runToEnd(std::move(running));

    LogCapture log;
    runToEnd(device.service().sync());
    EXPECT_FALSE(log.contains("Waiting for ongoing sync"))
        << "the dropped service's run no longer holds the store";
    EXPECT_TRUE(log.contains("Starting PUSH")) << log.lines().join('\n').toStdString();
}

TEST(SyncServiceState, NewInstanceStartsOnlineAndNotInitiallySynced)
{
    TestDevice device;
    EXPECT_TRUE(device.service().isOnline());
    EXPECT_FALSE(device.service().isInitialSyncComplete());
    int changes = 0;
    QObject::connect(&device.service(), &SyncService::isOnlineChanged, [&changes] { ++changes; });
    device.service().setReachability(QNetworkInformation::Reachability::Disconnected);
    EXPECT_FALSE(device.service().isOnline());
    device.service().setReachability(QNetworkInformation::Reachability::Unknown);
    EXPECT_FALSE(device.service().isOnline()) << "an unknown state changes nothing";
    device.service().setReachability(QNetworkInformation::Reachability::Online);
    EXPECT_TRUE(device.service().isOnline());
    EXPECT_EQ(changes, 2);
}

} // namespace
