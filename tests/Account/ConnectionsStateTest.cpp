#include "Sync/LoopbackProxy.h"

#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Account/State/ConnectionsState.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Sync/SyncService.h"

#include <QUuid>

#include <gtest/gtest.h>

// The Connections tab's rules against the local backend, seen through a
// loopback proxy that can fail one kind of request: the addresses, the six
// invitation lists loaded together, and every answer.

namespace {

QString newAddress(const char* prefix)
{
    return QStringLiteral("%1-%2@example.test")
        .arg(QLatin1String(prefix), QUuid::createUuid().toString(QUuid::Id128));
}

class ConnectionsStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        me = newAddress("me");
        ASSERT_TRUE(runToEnd(ui.backend().auth().signUp(me, QStringLiteral("secret123"))).ok());
        const auto signedUp = runToEnd(owner.auth().signUp(newAddress("owner"), QStringLiteral("secret123")));
        ASSERT_TRUE(signedUp.ok());
        ownerId = signedUp->user.id;
        QObject::connect(&notifications, &AppNotices::invitationsChanged, &listener, [this] { ++announced; });
    }

    QJsonObject ownerInsert(const QString& table, const QJsonObject& row)
    {
        auto written = runToEnd(owner.from(table).insert(row).select(QStringLiteral("*")).rows());
        EXPECT_TRUE(written.ok()) << (written ? "" : written.error().description().toStdString());
        return written && !written->isEmpty() ? written->first().toObject() : QJsonObject();
    }

    // An item of the owner's with an invitation for me; the item's id.
    QUuid invite(const char* type, const QString& table, const QString& title)
    {
        const QString id = RecordCoding::uuidText(QUuid::createUuid());
        QJsonObject item { { "id", id }, { "user_id", RecordCoding::uuidText(ownerId) }, { "title", title } };
        if (table == u"habits")
            item.insert("habit_type", "build");
        ownerInsert(table, item);
        ownerInsert(QStringLiteral("partner_invites"),
            { { "item_type", type }, { "item_id", id },
                { "inviter_user_id", RecordCoding::uuidText(ownerId) }, { "invitee_email", me },
                { "role", "editor" }, { "item_title", title } });
        return QUuid::fromString(id);
    }

    PinnedClock clock { UiTest::now() };
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    UiEnvironment ui { proxy.url() };
    BackendClient owner { QUrl(TestBackend::require().url), TestBackend::require().anonKey,
        std::make_shared<MemorySessionStore>() };
    AppNotices notifications;
    ConnectionsState state { ui.sync(), notifications };
    QObject listener;
    QString me;
    QUuid ownerId;
    int announced = 0;
};

TEST_F(ConnectionsStateTest, AddressesAreAddedOnceNormalisedAndShownAsTheBackendHasThem)
{
    runToEnd(state.loadConnections());
    EXPECT_TRUE(state.connectionEmails().isEmpty());

    state.setNewConnectionEmail(QStringLiteral("ann@example"));
    EXPECT_FALSE(state.canAddConnection());
    runToEnd(state.addConnection());
    EXPECT_EQ(state.connectionsError(), u"Please enter a valid email address.");

    state.setNewConnectionEmail(QStringLiteral("  Work.Ann@Example.COM \n"));
    EXPECT_TRUE(state.canAddConnection());
    runToEnd(state.addConnection());
    EXPECT_EQ(state.connectionsError(), std::nullopt);
    EXPECT_EQ(state.connectionEmails(), QStringList { "work.ann@example.com" });
    EXPECT_EQ(state.newConnectionEmail(), QString());
    EXPECT_FALSE(state.isLoadingConnections());

    const int requests = proxy.requestsSeen();
    state.setNewConnectionEmail(QStringLiteral("WORK.ann@example.com "));
    runToEnd(state.addConnection());
    EXPECT_EQ(state.connectionsError(), u"That connection already exists.");
    EXPECT_EQ(proxy.requestsSeen(), requests) << "nothing sent";
    EXPECT_EQ(state.newConnectionEmail(), u"WORK.ann@example.com ");

    runToEnd(state.removeConnection(QStringLiteral(" Work.Ann@example.com")));
    EXPECT_EQ(state.connectionsError(), std::nullopt);
    EXPECT_TRUE(state.connectionEmails().isEmpty());

    state.setNewConnectionEmail(QStringLiteral("work.ann@example.com"));
    runToEnd(state.addConnection());
    ASSERT_EQ(state.connectionEmails().size(), 1);
    proxy.setMode(LoopbackProxy::Mode::Answer500);
    state.setNewConnectionEmail(QStringLiteral("home.ann@example.com"));
    runToEnd(state.addConnection());
    EXPECT_EQ(state.connectionsError(), u"Failed to add connection: proxy failure");
    EXPECT_EQ(state.newConnectionEmail(), u"home.ann@example.com") << "kept for another try";
    runToEnd(state.removeConnection(QStringLiteral("work.ann@example.com")));
    EXPECT_EQ(state.connectionsError(), u"Failed to remove connection: proxy failure");
    EXPECT_EQ(state.connectionEmails().size(), 1) << "the list changes only with the backend";
}

TEST_F(ConnectionsStateTest, OneFailedListOfSixLeavesEveryListAsItWas)
{
    invite("goal", QStringLiteral("goals"), QStringLiteral("Run a marathon"));
    invite("event", QStringLiteral("events"), QStringLiteral("Offsite"));
    runToEnd(state.loadInvitations());
    ASSERT_EQ(state.invitesError(), std::nullopt);
    ASSERT_EQ(state.invitations().partner.size(), 1);
    ASSERT_EQ(state.invitations().eventPartner.size(), 1);

    invite("task", QStringLiteral("tasks"), QStringLiteral("File taxes"));
    invite("appointment", QStringLiteral("appointments"), QStringLiteral("Dentist"));
    proxy.setRule([](const QByteArray& line) {
        return line.contains("/rest/v1/v_team_members") ? LoopbackProxy::Mode::Answer500
                                                        : LoopbackProxy::Mode::Forward;
    });
    runToEnd(state.loadInvitations());
    EXPECT_EQ(state.invitesError(), u"Failed to load invitations: proxy failure");
    EXPECT_FALSE(state.isLoadingInvites());
    EXPECT_EQ(state.invitations().partner.size(), 1) << "the goal and task list that did arrive is not shown";
    EXPECT_TRUE(state.invitations().appointmentPartner.isEmpty());
    EXPECT_EQ(state.rows().size(), 2);

    proxy.setRule({});
    runToEnd(state.loadInvitations());
    EXPECT_EQ(state.invitesError(), std::nullopt);
    EXPECT_EQ(state.rows().size(), 4);
    EXPECT_EQ(state.rows().first().title, u"Run a marathon");
}

TEST_F(ConnectionsStateTest, AnswersReloadTheListsAndAnnounceTheChange)
{
    invite("goal", QStringLiteral("goals"), QStringLiteral("Run a marathon"));
    invite("habit", QStringLiteral("habits"), QStringLiteral("Stretch"));
    invite("event", QStringLiteral("events"), QStringLiteral("Offsite"));
    runToEnd(state.loadInvitations());
    ASSERT_EQ(state.rows().size(), 3);

    runToEnd(state.answer(0, ConnectionsState::Answer::Accept));
    EXPECT_EQ(state.invitesError(), std::nullopt);
    EXPECT_EQ(announced, 1);
    ASSERT_EQ(state.rows().size(), 2);
    EXPECT_FALSE(ui.sync().lastSyncAttemptTime().isNull()) << "an accepted goal syncs";

    runToEnd(state.answer(1, ConnectionsState::Answer::Decline));
    EXPECT_EQ(announced, 2);
    ASSERT_EQ(state.rows().size(), 1);
    EXPECT_EQ(state.rows().first().title, u"Stretch");

    // Answered elsewhere meanwhile: the decline fails and says so.
    const auto mine = runToEnd(ui.sync().invitations().fetchPendingPartnerInvites());
    ASSERT_TRUE(runToEnd(ui.sync().invitations().acceptPartnerInvite(mine->first().inviteToken)).ok());
    runToEnd(state.answer(0, ConnectionsState::Answer::Decline));
    EXPECT_EQ(
        state.invitesError(), u"Failed to decline invitation: This invitation has already been answered");
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(state.rows().size(), 1) << "no reload after a failure";
}

// At sign-out the tab empties; a load still under way must not fill it
// again with the signed-out user's invitations.
TEST_F(ConnectionsStateTest, WorkUnderWayAtSignOutLeavesTheStateEmpty)
{
    invite("goal", QStringLiteral("goals"), QStringLiteral("Run a marathon"));
    state.setNewConnectionEmail(QStringLiteral("typed@example.com"));
    auto loading = state.appear();
    EXPECT_TRUE(state.isLoadingConnections());
    Q_EMIT notifications.selectionsCleared();
    EXPECT_FALSE(state.isLoadingConnections());
    EXPECT_EQ(state.newConnectionEmail(), QString());
    runToEnd(std::move(loading));
    EXPECT_TRUE(state.invitations().isEmpty());
    EXPECT_TRUE(state.connectionEmails().isEmpty());
    EXPECT_FALSE(state.isLoadingInvites());
}

} // namespace
