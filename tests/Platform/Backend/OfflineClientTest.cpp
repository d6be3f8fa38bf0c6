#include "Collect.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include "Veyrune/Platform/Foundation/Clock.h"

#include <QJsonDocument>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

QUrl closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
}

QByteArray storedSession(qint64 expiresInSeconds)
{
    const QJsonObject session {
        { "access_token", "header.payload.signature" },
        { "token_type", "bearer" },
        { "refresh_token", "refresh-1" },
        { "expires_at", double(QDateTime::currentSecsSinceEpoch() + expiresInSeconds) },
        { "user",
            QJsonObject { { "id", "0f8fad5b-d9cb-469f-a165-70867728950e" }, { "email", "a@example.com" } } },
    };
    return QJsonDocument(session).toJson(QJsonDocument::Compact);
}

} // namespace

// The server is gone: calls fail with a connection error the sync pipeline
// recognises, and the session (with its refresh token) stays for later.
TEST(ClientOffline, ServerStoppedGivesAConnectionErrorAndKeepsTheSession)
{
    struct Case
    {
        const char* name;
        qint64 expiresIn;
    };
    for (const Case& c :
        { Case { "token still valid", 3600 }, Case { "token expired, refresh fails", -10 } }) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<MemorySessionStore>();
        const QByteArray saved = storedSession(c.expiresIn);
        runToEnd(store->save(saved));
        BackendClient client(closedPort(), "anon", store);
        runToEnd(client.auth().restoreSession());
        ASSERT_TRUE(client.auth().currentUser());

        const BackendResult<QJsonArray> rows = runToEnd(client.from("goals").select().rows());
        ASSERT_FALSE(rows.ok());
        EXPECT_EQ(rows.error().kind, BackendError::Kind::Network);
        EXPECT_EQ(rows.error().urlErrorCode, BackendError::CannotConnectToHostCode);
        EXPECT_EQ(rows.error().description(), QStringLiteral("Could not connect to the server."));

        EXPECT_TRUE(client.auth().currentUser());
        const std::optional<QByteArray> kept = runToEnd(store->load());
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->toStdString(), saved.toStdString());
    }
}

TEST(ClientOffline, FunctionsRefuseToRunWithoutASignedInUser)
{
    BackendClient client(closedPort(), "anon", std::make_shared<MemorySessionStore>());
    const BackendResult<QJsonValue> result = runToEnd(
        client.functions().invoke("send-connection-email", QJsonObject { { "to", "x@example.com" } }));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendError::Kind::Auth);
    EXPECT_EQ(result.error().code, QStringLiteral("not_signed_in"));
}
