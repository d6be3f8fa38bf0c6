#include "OwnGateway.h"
#include "SharingSupport.h"

#include "server/gateway/Jwt.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <array>

// An address counts as a user's only once confirmed. The local backend takes
// addresses as given; a gateway with confirmation on (as a shared deployment
// runs it) mails a link and gives no session until it is followed. Either
// way invitations to an address, and searches by an address, reach only an
// account that confirmed it.

namespace {

class AddressConfirmationTest : public SharingTest
{
protected:
    static void SetUpTestSuite()
    {
        SharingTest::SetUpTestSuite();
        confirming = new OwnGateway([](GatewayConfig& config) { config.confirmAddresses = true; });
        servedBackend = new TestBackend(confirming->backend());
        strict = new GatewayTestClient(*servedBackend);
    }
    static void TearDownTestSuite()
    {
        delete strict;
        delete servedBackend;
        delete confirming;
        SharingTest::TearDownTestSuite();
    }

    static QString freshAddress()
    {
        return QStringLiteral("mailbox-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    }

    static HttpReply signUp(GatewayTestClient& through, const QString& email, const QString& password)
    {
        return through.send("POST", "/auth/v1/signup", through.anon(),
            QJsonDocument(QJsonObject { { "email", email }, { "password", password } }).toJson());
    }

    static HttpReply signIn(GatewayTestClient& through, const QString& email, const QString& password)
    {
        return through.send("POST", "/auth/v1/token?grant_type=password", through.anon(),
            QJsonDocument(QJsonObject { { "email", email }, { "password", password } }).toJson());
    }

    static TestUser sessionOf(const HttpReply& reply, const QString& email, const QString& password)
    {
        const QJsonObject session = reply.json().object();
        return TestUser { session[u"user"][u"id"].toString(), email, password,
            session[u"access_token"].toString(), session[u"refresh_token"].toString() };
    }

    // The link of the latest confirmation mail of a kind sent to the address.
    static std::string mailedLink(const char* function, const QString& address)
    {
        const QString link = sharing->superuserText(QStringLiteral(
            "SELECT body->>'confirmation_url' FROM veyrune_meta.functions_outbox "
            "WHERE function_name = '%1' AND body->'recipients'->>0 = '%2' ORDER BY id DESC LIMIT 1")
                                                        .arg(QLatin1String(function), address));
        const QUrl url(link);
        EXPECT_EQ(url.port(), QUrl(servedBackend->url).port()) << "the link leads to the gateway";
        return (url.path() + u'?' + url.query(QUrl::FullyEncoded)).toStdString();
    }

    // A token for an account with a session of its own, however it got one
    // (an account made before confirmation was turned on).
    static TestUser withSession(const QString& id, const QString& email)
    {
        const QString session = newUuid();
        sharing->superuserText(
            "INSERT INTO auth.sessions (id, user_id) VALUES ('" + session + "', '" + id + "') RETURNING id");
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QJsonObject claims { { "iss", "veyrune" }, { "sub", id }, { "role", "authenticated" },
            { "aud", "authenticated" }, { "email", email }, { "session_id", session }, { "iat", double(now) },
            { "exp", double(now + 600) } };
        return TestUser { id, email, {},
            QString::fromLatin1(Jwt::sign(claims, http->backend().jwtSecret.toUtf8())), {} };
    }

    // A goal invitation the owner sends to an address; its token.
    static QString inviteToGoal(const QString& address)
    {
        const QString goal = sharing->createItem(owner, itemKinds()[0]);
        const HttpReply sent = sharing->rpc(owner, "create_partner_invite",
            { { "p_goal_id", goal }, { "p_invitee_email", address }, { "p_role", "viewer" } });
        EXPECT_EQ(sent.status, 200) << sent.body.constData();
        return sharing->superuserText("SELECT token FROM public.partner_invites WHERE id = '"
            + QString::fromUtf8(sent.body).remove(u'"') + "'");
    }

    // Sends the form of a link's page: the password its reader chose.
    static HttpReply choosePassword(const std::string& link, const QString& password)
    {
        const QUrlQuery query(QUrl(QString::fromStdString(link)).query());
        const QByteArray form
            = "type=signup&token=" + query.queryItemValue(QStringLiteral("token")).toLatin1()
            + "&password=" + QUrl::toPercentEncoding(password);
        return strict->send("POST", "/auth/v1/verify", {}, form, "application/x-www-form-urlencoded");
    }

    static int mailsTo(const char* function, const QString& address)
    {
        return sharing
            ->superuserText(QStringLiteral("SELECT count(*) FROM veyrune_meta.functions_outbox "
                                           "WHERE function_name = '%1' AND body->'recipients'->>0 = '%2'")
                                .arg(QLatin1String(function), address))
            .toInt();
    }

    static int processed(const TestUser& user)
    {
        return sharing->rpc(user, "process_pending_invites_for_user", {})
            .json()[u"processed_count"]
            .toInt(-1);
    }

    // A gateway with confirmation on, for the length of the suite.
    static inline OwnGateway* confirming = nullptr;
    static inline TestBackend* servedBackend = nullptr;
    static inline GatewayTestClient* strict = nullptr;
};

// Without confirmation (the local default) a sign-up is a session at once,
// and the address is the account's from then on.
TEST_F(AddressConfirmationTest, TakenAsGivenTheAddressIsTheNewAccountsAtOnce)
{
    const QString address = freshAddress();
    inviteToGoal(address);
    const HttpReply created = signUp(*http, address, QStringLiteral("secret12"));
    ASSERT_EQ(created.status, 200) << created.body.constData();
    EXPECT_FALSE(created.json()[u"access_token"].toString().isEmpty());
    EXPECT_FALSE(created.json()[u"user"][u"email_confirmed_at"].isNull());
    EXPECT_EQ(processed(sessionOf(created, address, QStringLiteral("secret12"))), 1);
}

TEST_F(AddressConfirmationTest, ConfirmedAnInvitationGoesOnlyToWhoeverReadsTheMailbox)
{
    const QString address = freshAddress();
    const QString token = inviteToGoal(address);

    struct Step
    {
        const char* what;
        std::function<HttpReply()> request;
        int status;
        const char* errorCode;
    };
    QString squatterId;
    const std::vector<Step> road {
        { "someone else signs up with the address first",
            [&] {
                const HttpReply reply = signUp(*strict, address, QStringLiteral("squatter"));
                squatterId = reply.json()[u"id"].toString();
                return reply;
            },
            200, nullptr },
        { "no session until the address is confirmed",
            [&] { return signIn(*strict, address, QStringLiteral("squatter")); }, 400,
            "email_not_confirmed" },
        { "a wrong password says nothing of the waiting sign-up",
            [&] { return signIn(*strict, address, QStringLiteral("wrong one")); }, 400,
            "invalid_credentials" },
        { "the mailbox's owner signs up too",
            [&] { return signUp(*strict, address, QStringLiteral("owner's")); }, 200, nullptr },
        { "and follows the link mailed to it",
            [&] { return strict->send("GET", mailedLink("confirm-signup", address), {}); }, 200, nullptr },
        { "where, two sign-ups having disagreed, it chooses the password",
            [&] { return choosePassword(mailedLink("confirm-signup", address), QStringLiteral("owner's")); },
            200, nullptr },
        { "the first sign-up's password opens nothing",
            [&] { return signIn(*strict, address, QStringLiteral("squatter")); }, 400,
            "invalid_credentials" },
        { "the mailbox owner's does", [&] { return signIn(*strict, address, QStringLiteral("owner's")); },
            200, nullptr },
        { "the link is spent", [&] { return strict->send("GET", mailedLink("confirm-signup", address), {}); },
            403, nullptr },
        { "an address already confirmed is not signed up again, though answered alike",
            [&] { return signUp(*strict, address, QStringLiteral("another")); }, 200, nullptr },
        { "and its password stays the owner's",
            [&] { return signIn(*strict, address, QStringLiteral("another")); }, 400, "invalid_credentials" },
    };
    HttpReply signedIn;
    for (const Step& step : road) {
        SCOPED_TRACE(step.what);
        const HttpReply reply = step.request();
        EXPECT_EQ(reply.status, step.status) << reply.body.constData();
        if (step.errorCode) {
            EXPECT_EQ(reply.json()[u"error_code"].toString(), QLatin1String(step.errorCode));
        }
        if (QLatin1String(step.what) == u"the mailbox owner's does")
            signedIn = reply;
        if (QLatin1String(step.what) == u"someone else signs up with the address first") {
            EXPECT_FALSE(reply.json().object().contains(u"access_token"));
            EXPECT_TRUE(reply.json()[u"email_confirmed_at"].isNull());
            // While it waits, even a session of that account takes nothing
            // sent to the address.
            const TestUser early = withSession(squatterId, address);
            EXPECT_EQ(processed(early), 0);
            const HttpReply link
                = sharing->rpc(early, "accept_goal_partner_invite", { { "p_token", token } });
            EXPECT_TRUE(link.json()[u"needs_signup"].toBool()) << link.body.constData();
            EXPECT_EQ(sharing->get(early, "v_pending_goal_partner_invites", "").rows().size(), 0);
        }
    }
    const TestUser mailboxOwner = sessionOf(signedIn, address, QStringLiteral("owner's"));
    EXPECT_EQ(mailboxOwner.id, squatterId) << "one account per address, now the mailbox owner's";
    EXPECT_EQ(processed(mailboxOwner), 1) << "the invitation is the confirmed address's";
}

// Whoever signs up with an address before its owner or after gains nothing:
// one link waits for the address, renewed by each sign-up, and where the
// sign-ups' passwords differ, the reader of the mail chooses the password on
// the link's page; no other opens the account.
TEST_F(AddressConfirmationTest, NoSignUpBeforeOrAfterTheOwnersTakesTheAccount)
{
    const QString ownerPassword = QStringLiteral("owner's secret");
    const QString otherPassword = QStringLiteral("another's guess");
    struct Order
    {
        const char* what;
        std::array<QString, 2> signUps;
    };
    const std::vector<Order> orders {
        { "the owner first, someone else a moment after", { ownerPassword, otherPassword } },
        { "someone else first, the owner after", { otherPassword, ownerPassword } },
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.what);
        const QString address = freshAddress();
        ASSERT_EQ(signUp(*strict, address, order.signUps[0]).status, 200);
        const std::string firstLink = mailedLink("confirm-signup", address);
        ASSERT_EQ(signUp(*strict, address, order.signUps[1]).status, 200);
        const std::string newest = mailedLink("confirm-signup", address);
        EXPECT_EQ(strict->send("GET", firstLink, {}).status, 403) << "one link waits, the newest";

        EXPECT_EQ(strict->send("GET", newest, {}).status, 200);
        EXPECT_EQ(
            signIn(*strict, address, ownerPassword).json()[u"error_code"].toString(), u"invalid_credentials")
            << "the page alone confirms nothing";
        EXPECT_EQ(choosePassword(newest, ownerPassword).status, 200);
        EXPECT_EQ(signIn(*strict, address, ownerPassword).status, 200);
        const HttpReply other = signIn(*strict, address, otherPassword);
        EXPECT_EQ(other.status, 400);
        EXPECT_EQ(other.json()[u"error_code"].toString(), u"invalid_credentials");
        EXPECT_EQ(choosePassword(newest, otherPassword).status, 403) << "the link is spent";
        EXPECT_EQ(signIn(*strict, address, otherPassword).status, 400);
    }
}

// An earlier sign-up counts however old its link: once the owner's link
// expired (whether or not it was followed), another's sign-up with another
// password still leaves the choice to the reader of the newest mail.
TEST_F(AddressConfirmationTest, AnExpiredLinkLeavesNoRoomForAnotherPassword)
{
    const QString ownerPassword = QStringLiteral("owner's secret");
    const QString squatterPassword = QStringLiteral("squatter's own");
    struct Road
    {
        const char* what;
        bool ownerFollowsTheExpiredLink;
    };
    const std::vector<Road> roads {
        { "the owner's link expires unread", false },
        { "the owner follows its link once expired", true },
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        const QString address = freshAddress();
        ASSERT_EQ(signUp(*strict, address, ownerPassword).status, 200);
        const std::string expired = mailedLink("confirm-signup", address);
        sharing->superuserText("UPDATE auth.confirmations SET expires_at = now() - interval '1 minute' "
                               "WHERE email = '"
            + address + "' RETURNING email");
        if (road.ownerFollowsTheExpiredLink) {
            EXPECT_EQ(strict->send("GET", expired, {}).status, 403);
        }
        ASSERT_EQ(signUp(*strict, address, squatterPassword).status, 200);
        const std::string newest = mailedLink("confirm-signup", address);
        const HttpReply page = strict->send("GET", newest, {});
        EXPECT_EQ(page.status, 200);
        EXPECT_TRUE(page.body.contains("Choose the password")) << page.body.constData();
        EXPECT_EQ(signIn(*strict, address, squatterPassword).json()[u"error_code"].toString(),
            u"invalid_credentials")
            << "the page confirmed nothing with the other's password";
        EXPECT_EQ(choosePassword(newest, ownerPassword).status, 200);
        EXPECT_EQ(signIn(*strict, address, ownerPassword).status, 200);
        EXPECT_EQ(signIn(*strict, address, squatterPassword).status, 400);
    }
}

// The owner signing up again once its link expired, with its own password,
// needs no choice either.
TEST_F(AddressConfirmationTest, SigningUpAgainAfterTheLinkExpiredConfirmsWithTheSamePassword)
{
    const QString address = freshAddress();
    const QString password = QStringLiteral("same twice");
    ASSERT_EQ(signUp(*strict, address, password).status, 200);
    sharing->superuserText("UPDATE auth.confirmations SET expires_at = now() - interval '1 minute' "
                           "WHERE email = '"
        + address + "' RETURNING email");
    ASSERT_EQ(signUp(*strict, address, password).status, 200);
    EXPECT_EQ(strict->send("GET", mailedLink("confirm-signup", address), {}).status, 200);
    EXPECT_EQ(signIn(*strict, address, password).status, 200);
}

// An address keeps every letter: its link goes to the address as written,
// and an invitation to it waits for no other account.
TEST_F(AddressConfirmationTest, AnAddressThatBeginsOrEndsWithVKeepsIt)
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const QString vesna = QStringLiteral("Vesna-%1@site.TV").arg(id);
    const QString read = QStringLiteral("vesna-%1@site.tv").arg(id);
    const HttpReply created = signUp(*strict, vesna, QStringLiteral("vesna's"));
    ASSERT_EQ(created.status, 200) << created.body.constData();
    EXPECT_EQ(created.json()[u"email"].toString(), read);
    EXPECT_EQ(mailsTo("confirm-signup", read), 1);
    ASSERT_EQ(strict->send("GET", mailedLink("confirm-signup", read), {}).status, 200);
    EXPECT_EQ(signIn(*strict, vesna, QStringLiteral("vesna's")).status, 200);

    const QString vera = QStringLiteral("vera-%1@example.test").arg(id);
    const QString era = QStringLiteral("era-%1@example.test").arg(id);
    const QString token = inviteToGoal(vera);
    ASSERT_EQ(signUp(*strict, era, QStringLiteral("era's own")).status, 200);
    ASSERT_EQ(strict->send("GET", mailedLink("confirm-signup", era), {}).status, 200);
    const HttpReply signedIn = signIn(*strict, era, QStringLiteral("era's own"));
    ASSERT_EQ(signedIn.status, 200);
    const TestUser other = sessionOf(signedIn, era, QStringLiteral("era's own"));
    EXPECT_EQ(processed(other), 0);
    sharing->rpc(other, "accept_goal_partner_invite", { { "p_token", token } });
    EXPECT_EQ(sharing->superuserText(
                  "SELECT invitee_email || ' ' || status FROM public.partner_invites WHERE token = '" + token
                  + "'"),
        vera + QStringLiteral(" pending"));
}

// Sign-ups that agree need no choice: the renewed link sets their password.
TEST_F(AddressConfirmationTest, ARepeatedSignUpWithTheSamePasswordConfirmsWithIt)
{
    const QString address = freshAddress();
    const QString password = QStringLiteral("same twice");
    ASSERT_EQ(signUp(*strict, address, password).status, 200);
    ASSERT_EQ(signUp(*strict, address, password).status, 200);
    EXPECT_EQ(signIn(*strict, address, password).json()[u"error_code"].toString(), u"email_not_confirmed");
    EXPECT_EQ(strict->send("GET", mailedLink("confirm-signup", address), {}).status, 200);
    EXPECT_EQ(signIn(*strict, address, password).status, 200);
}

// A sign-up is answered the same whether its address is free, waits for its
// link or has an account, so that nobody learns who has one; the owner of a
// taken address is told by mail that someone tried.
TEST_F(AddressConfirmationTest, SignUpAnswersAlikeWhetherOrNotTheAddressHasAnAccount)
{
    const QString taken = freshAddress();
    ASSERT_EQ(signUp(*strict, taken, QStringLiteral("owner's")).status, 200);
    ASSERT_EQ(strict->send("GET", mailedLink("confirm-signup", taken), {}).status, 200);
    const QString waiting = freshAddress();
    ASSERT_EQ(signUp(*strict, waiting, QStringLiteral("first one")).status, 200);

    // What tells one answer from another besides its address: ids and the
    // moment it was made.
    const auto shape = [](const HttpReply& reply, const QString& address) {
        static const QRegularExpression id(
            QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
        static const QRegularExpression moment(
            QStringLiteral("\\d{4}-\\d\\d-\\d\\dT[0-9:.]+[+-]\\d\\d:\\d\\d"));
        return QString::fromUtf8(reply.body)
            .replace(address, QStringLiteral("ADDRESS"))
            .replace(id, QStringLiteral("ID"))
            .replace(moment, QStringLiteral("TIME"));
    };
    const QString free = freshAddress();
    const HttpReply toFree = signUp(*strict, free, QStringLiteral("attempt"));
    ASSERT_EQ(toFree.status, 200) << toFree.body.constData();
    for (const QString& address : { waiting, taken }) {
        SCOPED_TRACE(address.toStdString());
        const HttpReply reply = signUp(*strict, address, QStringLiteral("attempt"));
        EXPECT_EQ(reply.status, toFree.status);
        EXPECT_EQ(shape(reply, address), shape(toFree, free));
        EXPECT_EQ(reply.header("Content-Type"), toFree.header("Content-Type"));
    }
    EXPECT_EQ(mailsTo("sign-up-notice", taken), 1);
    EXPECT_EQ(mailsTo("sign-up-notice", waiting) + mailsTo("sign-up-notice", free), 0);
    EXPECT_EQ(signIn(*strict, taken, QStringLiteral("attempt")).status, 400);
}

// People are found under an address only once it is confirmed as theirs, and
// never under another account's sign-in address.
TEST_F(AddressConfirmationTest, AConnectionAddressFindsItsOwnerOnlyOnceConfirmed)
{
    const auto connect = [](GatewayTestClient& through, const TestUser& user, const QString& address) {
        QJsonObject row { { "id", newUuid() }, { "user_id", user.id }, { "email", address } };
        httplib::Headers headers = through.as(user);
        headers.emplace("Prefer", "return=representation");
        return through.send("POST", "/rest/v1/user_connection_emails", headers, QJsonDocument(row).toJson());
    };
    const auto finds = [](const QString& address, const TestUser& person) {
        const HttpReply found = sharing->rpc(stranger, "find_profiles_by_email", { { "p_email", address } });
        return found.rows().size() == 1 && found.rows()[0][u"id"].toString() == person.id;
    };

    const TestUser impostor = http->signUp();
    const TestUser victim = http->signUp();
    EXPECT_EQ(connect(*http, impostor, victim.email).status, 201);
    EXPECT_FALSE(finds(victim.email, impostor)) << "another account's sign-in address";
    EXPECT_EQ(connect(*http, victim, victim.email).status, 201);
    EXPECT_TRUE(finds(victim.email, victim)) << "one's own confirmed sign-in address";

    const QString address = freshAddress();
    const HttpReply added = connect(*strict, victim, address);
    ASSERT_EQ(added.status, 201) << added.body.constData();
    EXPECT_TRUE(added.rows()[0][u"confirmed_at"].isNull());
    EXPECT_FALSE(finds(address, victim)) << "not before the link is followed";
    const HttpReply forged = sharing->patch(victim, "user_connection_emails",
        "email=eq." + address.toStdString(), { { "confirmed_at", "2026-01-01T00:00:00Z" } });
    ASSERT_EQ(forged.rows().size(), 1) << forged.body.constData();
    EXPECT_TRUE(forged.rows()[0][u"confirmed_at"].isNull()) << "the mark is the server's to set";
    EXPECT_FALSE(finds(address, victim));
    EXPECT_EQ(strict->send("GET", mailedLink("confirm-connection-email", address), {}).status, 200);
    EXPECT_TRUE(finds(address, victim));
}

} // namespace
