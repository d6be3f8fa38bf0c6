#include "Support/SilentServer.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The administrator status: one request per sign-in, only a JSON true makes
// an administrator, and an answer that arrives after a sign-out is dropped.

namespace {

class AdminModeManagerTest : public testing::Test
{
protected:
    // Starts a load, answers its request with `body` and waits for it.
    void loadAnswering(const QByteArray& body)
    {
        auto running = admin.loadAdminStatus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
        server.answerOne(body);
        QCoro::waitFor(std::move(running));
    }

    QTemporaryDir dir;
    SilentServer server;
    BackendClient client { QUrl(server.url()), "anon", std::make_shared<MemorySessionStore>() };
    UserDefaults defaults { dir.filePath("settings.json") };
    AdminModeManager admin { client, defaults };
};

TEST_F(AdminModeManagerTest, OnlyAJsonTrueMakesAnAdministrator)
{
    const std::pair<QByteArray, bool> answers[] = {
        { "true", true },
        { "false", false },
        { "null", false },
        { "\"true\"", false },
        { "{\"admin\":true}", false },
        { "", false },
    };
    for (const auto& [body, expected] : answers) {
        admin.clearAdminStatus();
        loadAnswering(body);
        EXPECT_EQ(admin.isActualAdmin(), expected) << body.constData();
    }
}

TEST_F(AdminModeManagerTest, OneRequestPerSignInWhateverTheCallers)
{
    QSignalSpy changed(&admin, &AdminModeManager::isActualAdminChanged);
    auto first = admin.loadAdminStatus();
    QCoro::waitFor(admin.loadAdminStatus()); // returns at once: the first one waits
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    server.answerOne("true");
    QCoro::waitFor(std::move(first));
    EXPECT_TRUE(admin.isActualAdmin());
    EXPECT_EQ(changed.count(), 1);

    QCoro::waitFor(admin.loadAdminStatus());
    EXPECT_TRUE(admin.isActualAdmin());

    // The next user's load asks afresh, and its request is the only one
    // waiting: the load before the sign-out asked nothing.
    admin.clearAdminStatus();
    EXPECT_FALSE(admin.isActualAdmin());
    auto next = admin.loadAdminStatus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() >= 1; }, 5000));
    EXPECT_EQ(server.waitingRequests(), 1) << "the answer stands until a sign-out";
    server.answerOne("false");
    QCoro::waitFor(std::move(next));
    EXPECT_FALSE(admin.isActualAdmin());
}

// The user signs out while the first user's answer is on its way: it must
// not become the next user's status, and the next user is asked afresh.
TEST_F(AdminModeManagerTest, AnAnswerForASignedOutUserIsDropped)
{
    auto stale = admin.loadAdminStatus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    admin.clearAdminStatus();
    server.answerOne("true");
    QCoro::waitFor(std::move(stale));
    EXPECT_FALSE(admin.isActualAdmin());

    loadAnswering("false");
    EXPECT_FALSE(admin.isActualAdmin());
}

TEST_F(AdminModeManagerTest, TheControlsNeedAnAdministratorWhoKeepsTheModeOn)
{
    EXPECT_TRUE(admin.adminModeEnabled()) << "on unless switched off";
    EXPECT_FALSE(admin.showsAdminControls());
    loadAnswering("true");
    EXPECT_TRUE(admin.showsAdminControls());
    admin.setAdminModeEnabled(false);
    EXPECT_FALSE(admin.showsAdminControls());
    EXPECT_EQ(defaults.boolean(AdminModeManager::ModeEnabledKey), false);
    admin.clearAdminStatus();
    EXPECT_FALSE(admin.adminModeEnabled()) << "a setting of the device, kept at sign-out";
}

} // namespace
