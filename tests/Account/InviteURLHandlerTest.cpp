#include "Support/CaseName.h"
#include "Support/SilentServer.h"

#include "Veyrune/Account/State/InviteURLHandler.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/ToastPresenter.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Invitation links: which links are answered and how, and what the user is
// told for each answer the backend can give. The backend is a loopback
// stand-in that answers when told; an unreachable address is a failed call.

namespace {

struct LinkCase
{
    const char* name;
    const char* url;
    std::optional<InviteURLHandler::Link> link;
};

const LinkCase linkCases[] = {
    { "KindAndTokenInThePath", "veyrune://anything/goal-invite/tok?action=accept",
        InviteURLHandler::Link { "goal-invite", "tok", "accept" } },
    { "NoHost", "veyrune:/task-invite/tok?action=decline",
        InviteURLHandler::Link { "task-invite", "tok", "decline" } },
    { "KindAsHostIsIgnored", "veyrune://goal-invite/tok?action=accept", std::nullopt },
    { "OnlyTheKindInThePath", "veyrune:/goal-invite?action=accept", std::nullopt },
    { "LaterComponentsIgnored", "veyrune:/goal-invite/tok/extra/parts?action=accept",
        InviteURLHandler::Link { "goal-invite", "tok", "accept" } },
    { "EncodedSlashStaysInTheToken", "veyrune:/goal-invite/a%2Fb%20c?action=accept",
        InviteURLHandler::Link { "goal-invite", "a/b c", "accept" } },
    { "OnlyTheFirstActionCounts", "veyrune:/goal-invite/tok?action=maybe&action=accept",
        InviteURLHandler::Link { "goal-invite", "tok", "maybe" } },
    { "ActionAfterOtherItems", "veyrune:/goal-invite/tok?ref=mail&action=accept",
        InviteURLHandler::Link { "goal-invite", "tok", "accept" } },
    { "ActionWithoutValue", "veyrune:/goal-invite/tok?action", std::nullopt },
    { "NoQuery", "veyrune:/goal-invite/tok", std::nullopt },
    { "OtherScheme", "https://example.com/goal-invite/tok?action=accept", std::nullopt },
    { "ActionKeptAsWritten", "veyrune:/Goal-Invite/tok?action=Accept",
        InviteURLHandler::Link { "Goal-Invite", "tok", "Accept" } },
};

class InviteLinkParseTest : public testing::TestWithParam<LinkCase>
{ };

TEST_P(InviteLinkParseTest, ReadsTheLink)
{
    const LinkCase& c = GetParam();
    const auto link = InviteURLHandler::parse(QUrl(QString::fromUtf8(c.url)));
    ASSERT_EQ(link.has_value(), c.link.has_value());
    if (link) {
        EXPECT_EQ(link->kind, c.link->kind);
        EXPECT_EQ(link->token, c.link->token);
        EXPECT_EQ(link->action, c.link->action);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, InviteLinkParseTest, testing::ValuesIn(linkCases), CaseName {});

// Everything the handler said or announced, in order.
struct Recorder : ToastPresenter
{
    void show(const Toast& toast) override
    {
        events.append(QStringLiteral("toast %1 | %2").arg(toast.title, toast.message));
        durations.append(toast.durationSeconds);
    }
    QStringList events;
    QList<double> durations;
};

class InviteURLHandlerTest : public testing::Test
{
protected:
    InviteURLHandlerTest()
    {
        QObject::connect(&notifications, &AppNotices::invitationAccepted, &owner,
            [this] { seen.events.append(QStringLiteral("invitation accepted")); });
    }

    // Opens the link, lets the stand-in answer its one request with `body`,
    // and waits for the handler to finish.
    void open(const QString& url, const QByteArray& body)
    {
        auto running = handler.handleURL(QUrl(url));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000))
            << url.toStdString();
        server.answerOne(body);
        QCoro::waitFor(std::move(running));
    }

    void signIn()
    {
        const QJsonObject session { { "access_token", "token" }, { "refresh_token", "refresh" },
            { "expires_in", 3600 },
            { "user",
                QJsonObject {
                    { "id", "0f8fad5b-d9cb-469f-a165-70867728950e" }, { "email", "ann@example.com" } } } };
        QCoro::waitFor(store->save(QJsonDocument(session).toJson()));
        QCoro::waitFor(client.auth().restoreSession());
        ASSERT_TRUE(client.auth().currentUser());
    }

    QTemporaryDir dir;
    SilentServer server;
    std::shared_ptr<MemorySessionStore> store = std::make_shared<MemorySessionStore>();
    BackendClient client { QUrl(server.url()), "anon", store };
    UserDefaults defaults { dir.filePath("settings.json") };
    AppNotices notifications;
    QObject owner;
    Recorder seen;
    InviteURLHandler handler { client, defaults, notifications, seen };
};

TEST_F(InviteURLHandlerTest, AcceptanceAnswersAreToldAsTheBackendGivesThem)
{
    struct Case
    {
        const char* name;
        const char* link;
        QByteArray body;
        QStringList events;
    };
    const Case cases[] = {
        { "accepted with a message", "veyrune:/goal-invite/t?action=accept",
            R"({"success":true,"message":"Welcome aboard"})",
            { "invitation accepted", "toast Goal Accepted | Welcome aboard" } },
        { "accepted without one", "veyrune:/event-invite/t?action=accept",
            R"({"success":true,"message":null})",
            { "invitation accepted", "toast Event Accepted | The event has been added to your calendar" } },
        { "refused with a reason", "veyrune:/task-invite/t?action=accept",
            R"({"success":false,"error":"This invitation has expired"})",
            { "toast Error | This invitation has expired" } },
        { "refused without one", "veyrune:/habit-invite/t?action=accept", R"({"success":false})",
            { "toast Error | Failed to accept invitation" } },
        { "no success key", "veyrune:/odyssey-invite/t?action=accept", R"({"message":"hi"})",
            { "toast Error | Failed to process invitation" } },
        { "a key of the wrong type", "veyrune:/goal-invite/t?action=accept",
            R"({"success":true,"message":5})", { "toast Error | Failed to process invitation" } },
        { "declined, whatever the body", "veyrune:/appointment-invite/t?action=decline",
            R"({"success":false,"error":"ignored"})",
            { "toast Appointment Declined | You have declined this invitation" } },
    };
    for (const Case& c : cases) {
        seen.events.clear();
        open(QString::fromLatin1(c.link), c.body);
        EXPECT_EQ(seen.events, c.events) << c.name;
    }
    for (double seconds : seen.durations)
        EXPECT_EQ(seconds, 4.0);
}

TEST_F(InviteURLHandlerTest, AnInvitationForAnotherAddressAsksToSignInWithIt)
{
    open(QStringLiteral("veyrune:/goal-invite/t?action=accept"),
        R"({"success":true,"needs_signup":true,"invitee_email":"work@example.com"})");
    EXPECT_EQ(seen.events,
        QStringList {
            "toast Sign Up Required | Please sign in with work@example.com to accept this invitation" });
    EXPECT_EQ(defaults.string(InviteURLHandler::PendingInviteEmailKey), u"work@example.com");

    seen.events.clear();
    open(QStringLiteral("veyrune:/goal-invite/t?action=accept"), R"({"success":true,"needs_signup":true})");
    EXPECT_EQ(seen.events,
        QStringList { "toast Sign Up Required | Please sign in with your email to accept this invitation" });
    EXPECT_FALSE(defaults.contains(InviteURLHandler::PendingInviteEmailKey));
}

TEST_F(InviteURLHandlerTest, LinksThatAreNotAnswersSendNothing)
{
    for (const char* link : { "veyrune:/goal-invite/t?action=Accept", "veyrune:/Goal-Invite/t?action=accept",
             "veyrune:/goal-invite/t?action=later", "veyrune:/team-invite/t?action=accept" }) {
        QCoro::waitFor(handler.handleURL(QUrl(QString::fromLatin1(link))));
        EXPECT_EQ(server.waitingRequests(), 0) << link;
    }
    EXPECT_TRUE(seen.events.isEmpty());
}

TEST_F(InviteURLHandlerTest, AFailedCallSaysSo)
{
    BackendClient unreachable(QUrl("http://127.0.0.1:9"), "anon", std::make_shared<MemorySessionStore>());
    InviteURLHandler offline(unreachable, defaults, notifications, seen);
    QCoro::waitFor(offline.handleURL(QUrl("veyrune:/goal-invite/t?action=accept")));
    QCoro::waitFor(offline.handleURL(QUrl("veyrune:/goal-invite/t?action=decline")));
    EXPECT_EQ(seen.events,
        QStringList(
            { "toast Error | Failed to process invitation", "toast Error | Failed to process invitation" }));
}

TEST_F(InviteURLHandlerTest, WaitingInvitationsAreCountedAndTheRememberedAddressForgotten)
{
    defaults.set(InviteURLHandler::PendingInviteEmailKey, QStringLiteral("work@example.com"));
    QCoro::waitFor(handler.processPendingInvites());
    EXPECT_EQ(server.waitingRequests(), 0) << "nobody signed in";
    EXPECT_TRUE(defaults.contains(InviteURLHandler::PendingInviteEmailKey)) << "kept for the next sign-in";

    signIn();
    struct Case
    {
        QByteArray body;
        QStringList events;
    };
    const Case cases[] = {
        { R"({"success":true,"processed_count":0})", {} },
        { R"({"success":true})", {} },
        { R"({"success":false,"processed_count":2,"error":"x"})", {} },
        { "not json", {} },
        { R"({"success":true,"processed_count":3})",
            { "invitation accepted",
                "toast Invitations Accepted | 3 shared item(s) have been added to your account" } },
    };
    for (const Case& c : cases) {
        seen.events.clear();
        defaults.set(InviteURLHandler::PendingInviteEmailKey, QStringLiteral("work@example.com"));
        auto running = handler.processPendingInvites();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
        server.answerOne(c.body);
        QCoro::waitFor(std::move(running));
        EXPECT_EQ(seen.events, c.events) << c.body.constData();
        EXPECT_FALSE(defaults.contains(InviteURLHandler::PendingInviteEmailKey)) << c.body.constData();
    }
}

} // namespace
