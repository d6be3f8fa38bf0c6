#include "LoopbackProxy.h"
#include "RecordingDomain.h"
#include "SyncTestSupport.h"

#include "Support/TestBackend.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Backend/RemoteGoalRecords.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/RequestQueue.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"

#include <gtest/gtest.h>

namespace {

bool isGoalUpload(const QByteArray& requestLine)
{
    return requestLine.startsWith("POST /rest/v1/goals?");
}

// A domain whose reads must arrive whole before anything is applied, while
// they fail as a response that cannot be read does.
class FailingFetchDomain : public SyncDomain
{
public:
    QString name() const override { return QStringLiteral("failing fetch"); }

    QCoro::Task<BackendResult<std::unique_ptr<FetchedRows>>> fetch(SyncContext&) override
    {
        if (fails)
            co_return BackendError::decoding(QStringLiteral("Unreadable rows of the failing domain"));
        co_return std::unique_ptr<FetchedRows> {};
    }

    bool fails = true;
};

// A device that reaches the backend only through its own proxy, so the test
// can cut, break or stall its network without touching the shared backend.
class SyncFaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        account = TestAccount::create();
        device = std::make_unique<TestDevice>(proxy.url());
        device->signIn(account);
        device->registry().add(std::make_shared<GoalSyncDomain>());
        observer.signIn(account);
    }
    void TearDown() override { RequestQueue::idleTimeout = savedIdleTimeout; }

    QUuid addPendingGoal(const QString& title)
    {
        const QUuid id = QUuid::createUuid();
        LocalGoal* goal = device->context().create<LocalGoal>(id, title, std::nullopt);
        goal->setPending(true);
        EXPECT_TRUE(device->context().save().ok());
        return id;
    }

    bool holdsGoal(const QUuid& id)
    {
        auto goal = device->context().fetchUnique<LocalGoal>(id);
        return goal.ok() && *goal;
    }

    bool isPending(const QUuid& id)
    {
        auto goal = device->context().fetchUnique<LocalGoal>(id);
        return goal.ok() && *goal && (*goal)->pending();
    }

    // What the server holds, seen by a second device that talks to it directly.
    bool serverHasGoal(const QUuid& id)
    {
        auto rows = runToEnd(observer.client()
                                 .from(QStringLiteral("goals"))
                                 .select(QStringLiteral("id"))
                                 .eq(QStringLiteral("id"), id)
                                 .rows());
        EXPECT_TRUE(rows.ok());
        return rows.ok() && rows->size() == 1;
    }

    QStringList syncOnce()
    {
        LogCapture log;
        runToEnd(device->service().sync(SyncService::Force::Yes));
        return log.lines();
    }

    const std::chrono::milliseconds savedIdleTimeout = RequestQueue::idleTimeout;
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    TestAccount account;
    std::unique_ptr<TestDevice> device;
    TestDevice observer;
};

TEST_F(SyncFaultTest, PendingGoalsSurviveEveryNetworkFaultAndGoWithTheNextSync)
{
    struct Case
    {
        const char* name;
        std::function<void(LoopbackProxy&)> breakNetwork;
        QString expectedLine;
    };
    const QList<Case> cases {
        { "gateway stopped before the sync", [](LoopbackProxy& p) { p.setMode(LoopbackProxy::Mode::Refuse); },
            "[Sync] Network error (" },
        { "gateway stopped in the middle of the push",
            [](LoopbackProxy& p) {
                p.setRule([&p](const QByteArray& line) {
                    if (isGoalUpload(line))
                        p.setMode(LoopbackProxy::Mode::Refuse);
                    return isGoalUpload(line) ? LoopbackProxy::Mode::Refuse : LoopbackProxy::Mode::Forward;
                });
            },
            "[Sync][ERROR] Upsert goals: Could not connect" },
        { "gateway answering 500",
            [](LoopbackProxy& p) {
                p.setRule([](const QByteArray& line) {
                    return isGoalUpload(line) ? LoopbackProxy::Mode::Answer500 : LoopbackProxy::Mode::Forward;
                });
            },
            "[Sync][ERROR] Upsert goals: proxy failure" },
        { "gateway timing out",
            [](LoopbackProxy& p) {
                RequestQueue::idleTimeout = std::chrono::milliseconds(1500);
                p.setRule([](const QByteArray& line) {
                    return isGoalUpload(line) ? LoopbackProxy::Mode::Hang : LoopbackProxy::Mode::Forward;
                });
            },
            "[Sync][ERROR] Upsert goals: The request timed out" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid goal = addPendingGoal(QString::fromLatin1(c.name));
        c.breakNetwork(proxy);

        const QStringList failed = syncOnce();
        EXPECT_FALSE(failed.filter(c.expectedLine).isEmpty()) << failed.join('\n').toStdString();
        EXPECT_TRUE(isPending(goal)) << "nothing the server did not confirm may lose its pending flag";
        EXPECT_FALSE(serverHasGoal(goal));

        proxy.setRule({});
        proxy.setMode(LoopbackProxy::Mode::Forward);
        RequestQueue::idleTimeout = savedIdleTimeout;
        const QStringList recovered = syncOnce();
        EXPECT_TRUE(serverHasGoal(goal)) << recovered.join('\n').toStdString();
        EXPECT_FALSE(isPending(goal));
    }
}

// A batch larger than one request goes in pieces, two rows each and two at a
// time here. Each piece the server stores clears its own rows; a piece it
// fails keeps its rows pending for the next sync, and after a time-out no
// further piece is sent (each would only wait for its own).
TEST_F(SyncFaultTest, ABatchInPiecesClearsOnlyWhatEachStoredPieceHeld)
{
    device->service().setPushPieces({ .rowsPerRequest = 2, .requestsInFlight = 2 });
    struct Case
    {
        const char* name;
        int goals;
        // What the proxy does with the n-th goal upload it sees (from 1).
        std::function<LoopbackProxy::Mode(int)> answer;
        int expectedUploads;
        int expectedPending;
        QString expectedLine;
        // A short time-out, for the requests the proxy never answers.
        bool stalls = false;
    };
    const QList<Case> cases {
        { "every piece stored", 5, [](int) { return LoopbackProxy::Mode::Forward; }, 3, 0, QString() },
        { "the second piece answered 500", 4,
            [](int n) { return n == 2 ? LoopbackProxy::Mode::Answer500 : LoopbackProxy::Mode::Forward; }, 2,
            2, QStringLiteral("[Sync][ERROR] Upsert goals: proxy failure") },
        { "the first two pieces never answered", 6, [](int) { return LoopbackProxy::Mode::Hang; }, 2, 6,
            QStringLiteral("[Sync][ERROR] Upsert goals: The request timed out"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QUuid> goals;
        for (int i = 0; i < c.goals; ++i)
            goals.append(addPendingGoal(QStringLiteral("%1 %2").arg(QLatin1String(c.name)).arg(i)));
        int uploads = 0;
        proxy.setRule([&](const QByteArray& line) {
            return isGoalUpload(line) ? c.answer(++uploads) : LoopbackProxy::Mode::Forward;
        });
        if (c.stalls)
            RequestQueue::idleTimeout = std::chrono::milliseconds(1500);

        const QStringList lines = syncOnce();
        RequestQueue::idleTimeout = savedIdleTimeout;
        EXPECT_EQ(uploads, c.expectedUploads) << lines.join('\n').toStdString();
        int pending = 0;
        for (const QUuid& goal : std::as_const(goals)) {
            pending += isPending(goal) ? 1 : 0;
            EXPECT_NE(isPending(goal), serverHasGoal(goal))
                << "a goal is either stored there or pending here";
        }
        EXPECT_EQ(pending, c.expectedPending);
        if (!c.expectedLine.isEmpty()) {
            EXPECT_EQ(lines.filter(c.expectedLine).size(), 1) << lines.join('\n').toStdString();
        }

        proxy.setRule({});
        const QStringList recovered = syncOnce();
        for (const QUuid& goal : std::as_const(goals)) {
            EXPECT_TRUE(serverHasGoal(goal)) << recovered.join('\n').toStdString();
            EXPECT_FALSE(isPending(goal));
        }
    }
}

TEST_F(SyncFaultTest, SigningOutWhileAPullFetchesAppliesNothing)
{
    auto recorder = std::make_shared<RecordingDomain>();
    device->registry().add(recorder);
    std::optional<QCoro::Task<BackendResult<void>>> signingOut;
    proxy.setRule([this, &signingOut](const QByteArray& line) {
        if (line.startsWith("GET /rest/v1/goals?") && !signingOut)
            signingOut.emplace(device->client().auth().signOut());
        return LoopbackProxy::Mode::Forward;
    });

    const QStringList lines = syncOnce();
    ASSERT_TRUE(signingOut);
    (void)runToEnd(std::move(*signingOut));
    // Whether the first request after the sign-out is refused or a read comes
    // back empty, nothing read without the user's rights reaches the store.
    EXPECT_TRUE(recorder->applied.isEmpty()) << lines.join('\n').toStdString();
    EXPECT_EQ(recorder->pushes, 0);
}

TEST_F(SyncFaultTest, AFailedFetchEndsTheCycleBeforeAnyDomainAppliesOrPushes)
{
    RemoteGoalDTO arriving;
    arriving.id = QUuid::createUuid();
    arriving.userId = account.userId;
    arriving.title = QStringLiteral("Read before the failure");
    arriving.updatedAt = QDateTime::currentDateTimeUtc();
    auto written = runToEnd(observer.client()
                                .from(QStringLiteral("goals"))
                                .upsert(QJsonArray { RecordCoding::encode(arriving) }, QStringLiteral("id"))
                                .execute());
    ASSERT_TRUE(written.ok()) << written.error().description().toStdString();
    const QUuid pending = addPendingGoal(QStringLiteral("Waits for a whole pull"));
    // Both fetch before the failing domain does: the goal domain and a
    // watcher of what it reads.
    auto recorder = std::make_shared<RecordingDomain>();
    device->registry().add(recorder);
    auto failing = std::make_shared<FailingFetchDomain>();
    device->registry().add(failing);

    const QStringList failed = syncOnce();
    EXPECT_EQ(failed.filter("[Sync] Sync failed: Unreadable rows of the failing domain").size(), 1)
        << failed.join('\n').toStdString();
    EXPECT_FALSE(holdsGoal(arriving.id)) << "the goal domain's rows stay unapplied";
    EXPECT_TRUE(recorder->applied.isEmpty());
    EXPECT_EQ(recorder->pulls, 0);
    EXPECT_EQ(recorder->pushes, 0);
    EXPECT_TRUE(isPending(pending));
    EXPECT_FALSE(serverHasGoal(pending));
    EXPECT_FALSE(device->service().syncWatermark());

    failing->fails = false;
    const QStringList whole = syncOnce();
    EXPECT_TRUE(holdsGoal(arriving.id)) << whole.join('\n').toStdString();
    EXPECT_FALSE(recorder->applied.isEmpty());
    EXPECT_TRUE(serverHasGoal(pending));
    EXPECT_TRUE(device->service().syncWatermark());
}

} // namespace
