#include "Collect.h"
#include "Veyrune/Platform/Backend/KeychainSessionStore.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {
QString uniqueKey()
{
    return QStringLiteral("session:test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

TEST(ClientSessionStore, MemoryStoreKeepsTheLastSession)
{
    MemorySessionStore store;
    EXPECT_FALSE(runToEnd(store.load()));
    runToEnd(store.save("one"));
    runToEnd(store.save("two"));
    EXPECT_EQ(runToEnd(store.load()), QByteArray("two"));
    runToEnd(store.clear());
    EXPECT_FALSE(runToEnd(store.load()));
}

// Needs the secret service that ./test starts (dbus-run-session + gnome-keyring).
TEST(ClientSessionStore, KeyringKeepsTheSessionAcrossStoreInstances)
{
    const QString key = uniqueKey();
    {
        KeychainSessionStore store(key);
        runToEnd(store.save("secret session"));
        if (!store.usesKeyring())
            GTEST_SKIP() << "no system keyring in this session";
    }
    KeychainSessionStore reopened(key);
    EXPECT_EQ(runToEnd(reopened.load()), QByteArray("secret session"));
    runToEnd(reopened.clear());
    EXPECT_FALSE(runToEnd(KeychainSessionStore(key).load()));
}

TEST(ClientSessionStore, WithoutAKeyringTheSessionStaysInMemoryAndOneWarningSaysSo)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/veyrune-test-bus");
    QStringList lines;
    Log::setSink([&](const QString& line) { lines.append(line); });
    KeychainSessionStore store(uniqueKey());
    runToEnd(store.save("secret session"));
    runToEnd(store.save("secret session 2"));
    Log::setSink({});
    if (store.usesKeyring())
        GTEST_SKIP() << "this process had already reached the keyring";

    EXPECT_EQ(runToEnd(store.load()), QByteArray("secret session 2"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[Auth] ⚠️ System keyring unavailable")));
    EXPECT_FALSE(lines.first().contains(QStringLiteral("secret")));
}
