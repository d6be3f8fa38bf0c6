#include "Support/TestBackend.h"

#include "server/gateway/PgPool.h"
#include "server/gateway/ServerBusy.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

// The gateway's pool of database connections, against the local backend's cluster.
namespace {

// A database restarted, or a server process stopped for memory on a loaded
// machine, ends connections while they wait in the pool; the requests that
// take them next must not fail for it.
TEST(PgPoolTest, AConnectionTheServerEndedWhileItWaitedIsMadeAgainBeforeUse)
{
    const TestBackend& backend = TestBackend::require();
    PgPool pool(backend.databaseUrl.toUtf8(), 2, PgPool::Limits {});
    ASSERT_TRUE(pool.allConnected());
    QStringList processes;
    {
        const auto first = pool.acquire();
        const auto second = pool.acquire();
        processes << first->exec("SELECT pg_backend_pid()").text(0, 0)
                  << second->exec("SELECT pg_backend_pid()").text(0, 0);
    }
    PgConnection administrator(backend.databaseUrl.toUtf8());
    for (const QString& process : processes) {
        // Waits until the process has ended.
        const PgResult ended = administrator.exec(
            QByteArray("SELECT pg_terminate_backend(") + process.toLatin1() + ", 60000)");
        ASSERT_EQ(ended.text(0, 0), u"t") << process.toStdString();
    }

    const auto first = pool.acquire();
    const auto second = pool.acquire();
    for (PgConnection* connection : { &*first, &*second }) {
        const PgResult answered = connection->exec("SELECT 1");
        EXPECT_TRUE(answered.ok()) << connection->errorMessage().toStdString();
        EXPECT_EQ(answered.text(0, 0), u"1");
    }
}

// A request that finds no connection within the wait is told to come back
// (503 with Retry-After) rather than waiting for ever; one holder past its
// share waits while another goes ahead.
TEST(PgPoolTest, AWaitEndsWithABusyAnswerAndAShareLeavesRoomForOthers)
{
    using namespace std::chrono_literals;
    const TestBackend& backend = TestBackend::require();
    const auto busyAnswer = [](PgPool& pool, const QString& holder) -> std::optional<ServerBusy> {
        try {
            pool.acquire(holder);
            return std::nullopt;
        } catch (const ServerBusy& error) {
            return error;
        }
    };

    PgPool full(backend.databaseUrl.toUtf8(), 1, PgPool::Limits { 200ms, 0 });
    const auto only = full.acquire(QStringLiteral("alice"));
    const auto refused = busyAnswer(full, QStringLiteral("bob"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(refused->retryAfterSeconds, 1);

    PgPool shared(backend.databaseUrl.toUtf8(), 3, PgPool::Limits { 200ms, 2 });
    const auto first = shared.acquire(QStringLiteral("alice"));
    const auto second = shared.acquire(QStringLiteral("alice"));
    EXPECT_TRUE(busyAnswer(shared, QStringLiteral("alice")));
    EXPECT_FALSE(busyAnswer(shared, QStringLiteral("bob")));
}

// Four accounts of one client took every connection: the share holds for
// the client as well as for each account.
TEST(PgPoolTest, TheAccountsOfOneClientTogetherHoldOneShare)
{
    using namespace std::chrono_literals;
    const TestBackend& backend = TestBackend::require();
    PgPool pool(backend.databaseUrl.toUtf8(), 4, PgPool::Limits { 200ms, 2 });
    const QString crowd = QStringLiteral("10.0.0.1");
    const auto first = pool.acquire({ QStringLiteral("mallory"), crowd });
    const auto second = pool.acquire({ QStringLiteral("trudy"), crowd });
    EXPECT_THROW(pool.acquire({ QStringLiteral("oscar"), crowd }), ServerBusy);
    EXPECT_THROW(pool.acquire({ {}, crowd }), ServerBusy);
    const auto other = pool.acquire({ QStringLiteral("bob"), QStringLiteral("10.0.0.2") });
    const auto anonymous = pool.acquire({ {}, QStringLiteral("10.0.0.3") });
}

// A freed connection went to whichever waiter woke first, so one that held
// some already could take it from a user that held none.
TEST(PgPoolTest, AFreedConnectionGoesToAWaiterThatHoldsNone)
{
    using namespace std::chrono_literals;
    const TestBackend& backend = TestBackend::require();
    const auto waitFor = [](const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return condition();
    };
    PgPool pool(backend.databaseUrl.toUtf8(), 2, PgPool::Limits { 60s, 2 });
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::optional<PgPool::Lease> alices(pool.acquire(QStringLiteral("alice")));
        std::optional<PgPool::Lease> carols(pool.acquire(QStringLiteral("carol")));
        std::atomic<bool> aliceServed = false;
        std::atomic<bool> bobServed = false;
        std::optional<PgPool::Lease> alicesSecond;
        std::optional<PgPool::Lease> bobs;
        std::thread alice([&] {
            alicesSecond.emplace(pool.acquire(QStringLiteral("alice")));
            aliceServed = true;
        });
        ASSERT_TRUE(waitFor([&] { return pool.waiting() == 1; }));
        std::thread bob([&] {
            bobs.emplace(pool.acquire(QStringLiteral("bob")));
            bobServed = true;
        });
        ASSERT_TRUE(waitFor([&] { return pool.waiting() == 2; }));

        carols.reset();
        ASSERT_TRUE(waitFor([&] { return aliceServed || bobServed; }));
        EXPECT_TRUE(bobServed);
        EXPECT_FALSE(aliceServed);
        // Whoever still waits takes the next one freed.
        if (aliceServed) {
            alice.join();
            alicesSecond.reset();
            bob.join();
        } else {
            bob.join();
            bobs.reset();
            alice.join();
        }
        EXPECT_TRUE(aliceServed && bobServed);
    }
}

} // namespace
