#include "Support/TestBackend.h"

#include "server/gateway/PgPool.h"

#include <QStringList>

#include <gtest/gtest.h>

// The gateway's pool of database connections, against the local backend's cluster.
namespace {

// A database restarted, or a server process stopped for memory on a loaded
// machine, ends connections while they wait in the pool; the requests that
// take them next must not fail for it.
TEST(PgPoolTest, AConnectionTheServerEndedWhileItWaitedIsMadeAgainBeforeUse)
{
    const TestBackend& backend = TestBackend::require();
    PgPool pool(backend.databaseUrl.toUtf8(), 2);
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

} // namespace
