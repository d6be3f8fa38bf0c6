#include "Support/TestBackend.h"

#include "server/gateway/PgPool.h"
#include "server/gateway/ServerBusy.h"

#include <QStringList>

#include <chrono>
#include <optional>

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

} // namespace
