#include "TwoUserGatewayTest.h"

#include <QJsonArray>
#include <QUuid>

#include <cstring>

#include <gtest/gtest.h>

namespace {

class GatewayFunctionsTest : public TwoUserGatewayTest
{
protected:
    static QString createItem(const TestUser& owner, const char* table)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject row { { "id", id }, { "user_id", owner.id }, { "title", "mail subject" } };
        const HttpReply reply = client->send(
            "POST", std::string("/rest/v1/") + table, client->as(owner), QJsonDocument(row).toJson());
        EXPECT_EQ(reply.status, 201) << reply.body.constData();
        return id;
    }

    // A guest with an address on the owner's event or appointment: the one
    // address an invitation about it may go to.
    static void addGuest(const TestUser& owner, const char* table, const QString& item,
        const QString& address = QStringLiteral("guest@example.test"))
    {
        const std::string singular = std::string(table).substr(0, std::strlen(table) - 1);
        const QJsonObject row { { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
            { QString::fromStdString(singular + "_id"), item }, { "name", "Guest" }, { "email", address } };
        const HttpReply reply = client->send(
            "POST", "/rest/v1/" + singular + "_attendees", client->as(owner), QJsonDocument(row).toJson());
        EXPECT_EQ(reply.status, 201) << reply.body.constData();
    }

    static HttpReply call(const char* name, const httplib::Headers& headers, const QJsonObject& body)
    {
        return client->send(
            "POST", std::string("/functions/v1/") + name, headers, QJsonDocument(body).toJson());
    }

    static int outboxRows(const TestUser& sender)
    {
        SqlParams params;
        params.add(sender.id.toUtf8());
        return client
            ->superuser(QStringLiteral(
                            "SELECT count(*) FROM veyrune_meta.functions_outbox WHERE sender_id = $1::uuid"),
                params)
            .text(0, 0)
            .toInt();
    }

    // The outbox bodies of the sender's mails, oldest first.
    static QList<QJsonObject> queuedBodies(const TestUser& sender)
    {
        SqlParams params;
        params.add(sender.id.toUtf8());
        const PgResult queued
            = client->superuser(QStringLiteral("SELECT body::text FROM veyrune_meta.functions_outbox "
                                               "WHERE sender_id = $1::uuid ORDER BY id"),
                params);
        QList<QJsonObject> bodies;
        for (int row = 0; row < queued.rows(); ++row)
            bodies.append(QJsonDocument::fromJson(queued.bytes(row, 0)).object());
        return bodies;
    }
};

TEST_F(GatewayFunctionsTest, MailFromASignedInUserGoesToTheOutboxWithTheTokensSender)
{
    const QJsonObject body { { "subject", "Help" }, { "category", "bugReport" },
        { "userEmail", "someone-else@example.test" } };
    const HttpReply reply = call("send-support-email", client->as(alice), body);
    ASSERT_EQ(reply.status, 200) << reply.body.constData();

    SqlParams params;
    params.add(alice.id.toUtf8());
    const PgResult row
        = client->superuser(QStringLiteral("SELECT function_name, sender_email, body->>'subject' FROM "
                                           "veyrune_meta.functions_outbox WHERE sender_id = $1::uuid"),
            params);
    ASSERT_EQ(row.rows(), 1);
    EXPECT_EQ(row.text(0, 0), u"send-support-email");
    EXPECT_EQ(row.text(0, 1), alice.email.toLower());
    EXPECT_EQ(row.text(0, 2), u"Help");
}

TEST_F(GatewayFunctionsTest, TheSupportMailGoesToTheConfiguredTeam)
{
    const TestUser dave = client->signUp();
    const QJsonObject body { { "subject", "Crash" }, { "category", "Bug Report" },
        { "userEmail", "dave@example.test" }, { "recipients", QJsonArray { "attacker@example.test" } } };
    ASSERT_EQ(call("send-support-email", client->as(dave), body).status, 200);
    const QList<QJsonObject> queued = queuedBodies(dave);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued.first().value(u"userEmail").toString(), u"dave@example.test");
    EXPECT_EQ(queued.first().value(u"recipients").toArray(), QJsonArray { "support@localhost" });
}

// What the support form sends is kept, and nothing else: keys the mailer
// would read as its own (recipients, a ready-made HTML part, copies, another
// sender) never reach the outbox.
TEST_F(GatewayFunctionsTest, TheSupportMailKeepsTheFormsFieldsOnly)
{
    const TestUser dave = client->signUp();
    const QJsonObject form { { "subject", "Crash" }, { "category", "Bug Report" },
        { "description", "It stopped.\nTwice." }, { "userEmail", "dave@example.test" },
        { "appVersion", "1.2" }, { "buildNumber", "42" }, { "platform", "Linux" } };
    struct Extra
    {
        const char* key;
        QJsonValue value;
    };
    const Extra extras[] = {
        { "recipients", QJsonArray { "attacker@example.test" } },
        { "html", "<a href=\"https://evil.example\">Reset your password</a>" },
        { "bcc", "everyone@example.test" },
        { "cc", QJsonArray { "x@example.test" } },
        { "from", "support@example.test" },
        { "text", "Replaced text" },
        { "sender_email", "ceo@example.test" },
    };
    QJsonObject body = form;
    for (const Extra& extra : extras)
        body.insert(QLatin1String(extra.key), extra.value);
    ASSERT_EQ(call("send-support-email", client->as(dave), body).status, 200);
    const QList<QJsonObject> queued = queuedBodies(dave);
    ASSERT_EQ(queued.size(), 1);
    QJsonObject expected = form;
    expected.insert("recipients", QJsonArray { "support@localhost" });
    EXPECT_EQ(queued.first(), expected);
    for (const Extra& extra : extras) {
        if (QLatin1String(extra.key) != u"recipients") {
            EXPECT_FALSE(queued.first().contains(QLatin1String(extra.key))) << extra.key;
        }
    }
}

TEST_F(GatewayFunctionsTest, SupportMailHeadersAreOneLineAndOneAddress)
{
    struct Case
    {
        const char* key;
        QJsonValue value;
    };
    const Case refused[] = {
        { "subject", "Help\r\nBcc: everyone@example.test" },
        { "subject", "two\nlines" },
        { "category", "Bug\rReport" },
        { "subject", 5 },
        { "userEmail", "a@example.test, b@example.test" },
        { "userEmail", "not an address" },
        { "userEmail", "dave@example.test\r\nBcc: x@example.test" },
        { "platform", "Linux\r\nBcc: x@example.test" },
        { "description", QJsonArray { "not", "text" } },
    };
    const TestUser dave = client->signUp();
    for (const Case& c : refused) {
        QJsonObject body { { "subject", "Help" }, { "category", "Question" },
            { "userEmail", "dave@example.test" } };
        body.insert(QLatin1String(c.key), c.value);
        const HttpReply reply = call("send-support-email", client->as(dave), body);
        EXPECT_EQ(reply.status, 400) << c.key << " " << reply.body.constData();
    }
    EXPECT_EQ(outboxRows(dave), 0);
}

TEST_F(GatewayFunctionsTest, RandomQuoteNeedsNoToken)
{
    const HttpReply reply = client->send("GET", "/api/random", httplib::Headers {}, {});
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    const QJsonArray quotes = QJsonDocument::fromJson(reply.body).array();
    ASSERT_EQ(quotes.size(), 1);
    EXPECT_FALSE(quotes.first().toObject().value(u"q").toString().isEmpty());
    EXPECT_FALSE(quotes.first().toObject().value(u"a").toString().isEmpty());
}

TEST_F(GatewayFunctionsTest, ThePublicKeyAloneSendsNoMail)
{
    const TestUser carol = client->signUp();
    for (const auto& headers :
        { client->anon(), client->withToken(client->backend().anonKey), httplib::Headers {} }) {
        const HttpReply reply = call("send-support-email", headers, { { "subject", "spam" } });
        EXPECT_EQ(reply.status, 401) << reply.body.constData();
    }
    EXPECT_EQ(outboxRows(carol), 0);
}

TEST_F(GatewayFunctionsTest, UnknownFunctionsAndMalformedBodiesAreRefused)
{
    EXPECT_EQ(call("send-everyone-everything", client->as(alice), {}).status, 404);
    EXPECT_EQ(
        client->send("POST", "/functions/v1/send-support-email", client->as(alice), "{broken").status, 400);
}

TEST_F(GatewayFunctionsTest, MailAboutAnItemNeedsAnItemTheCallerCanSee)
{
    struct Case
    {
        const char* function;
        const char* table;
        const char* key;
    };
    const Case cases[] = {
        { "send-event-invite", "events", "eventId" },
        { "send-event-cancellation", "events", "event_id" },
        { "send-event-reschedule", "events", "event_id" },
        { "send-appointment-invite", "appointments", "appointment_id" },
        { "send-appointment-cancellation", "appointments", "appointment_id" },
        { "send-appointment-reschedule", "appointments", "appointment_id" },
    };
    const TestUser dave = client->signUp();
    int expected = 0;
    for (const Case& c : cases) {
        const QString own = createItem(dave, c.table);
        const QString others = createItem(bob, c.table);
        if (std::strcmp(c.table, "odysseys") != 0)
            addGuest(dave, c.table, own);
        EXPECT_EQ(
            call(c.function, client->as(dave), { { c.key, own }, { "invitee_email", "guest@example.test" } })
                .status,
            200)
            << c.function;
        ++expected;
        EXPECT_EQ(call(c.function, client->as(dave), { { c.key, others } }).status, 403) << c.function;
        EXPECT_EQ(call(c.function, client->as(dave),
                      { { c.key, QUuid::createUuid().toString(QUuid::WithoutBraces) } })
                      .status,
            403)
            << c.function;
        EXPECT_EQ(call(c.function, client->as(dave), { { "title", "no item" } }).status, 400) << c.function;
    }
    EXPECT_EQ(outboxRows(dave), expected);
}

// Every key that names the item must name the one that was checked, and the
// outbox row holds that id and what the server read, never the request's
// own text.
TEST_F(GatewayFunctionsTest, OnlyTheCheckedItemAndServerBuiltFieldsAreQueued)
{
    const TestUser erin = client->signUp();
    const QString own = createItem(erin, "events");
    const QString others = createItem(bob, "events");
    for (const QJsonObject& body : {
             QJsonObject { { "event_id", own }, { "eventId", others } },
             QJsonObject { { "eventId", others }, { "event_id", own } },
             QJsonObject { { "event_id", own }, { "eventId", "not an id" } },
         }) {
        const HttpReply refused = call("send-event-cancellation", client->as(erin), body);
        EXPECT_EQ(refused.status, 400) << QJsonDocument(body).toJson().constData();
        EXPECT_FALSE(refused.json()[u"error"].toString().isEmpty());
    }
    EXPECT_EQ(outboxRows(erin), 0);

    addGuest(erin, "events", own);
    const QJsonObject request { { "event_id", own.toUpper() }, { "eventId", own },
        { "event_title", "Claim your prize" },
        { "attendees", QJsonArray { QJsonObject { { "email", "x@y.test" } } } },
        { "invitee_email", "guest@example.test" } };
    ASSERT_EQ(call("send-event-invite", client->as(erin), request).status, 200);
    const QList<QJsonObject> queued = queuedBodies(erin);
    ASSERT_EQ(queued.size(), 1);
    const QJsonObject& body = queued.first();
    EXPECT_EQ(body.keys(),
        QStringList({ "event_id", "html", "invitee_email", "item", "recipients", "subject", "text" }));
    EXPECT_EQ(body[u"event_id"].toString(), own);
    EXPECT_EQ(body[u"invitee_email"].toString(), u"guest@example.test");
    EXPECT_EQ(body[u"item"][u"title"].toString(), u"mail subject");
    EXPECT_EQ(body[u"recipients"].toArray(), QJsonArray { "guest@example.test" });
    EXPECT_EQ(body[u"item"][u"attendees"].toArray().size(), 1)
        << "the attendees the server read, not the request's";

    for (const char* address : { "", "a@b.test, c@d.test", "a@b.test\r\nBcc: c@d.test", "nobody" }) {
        EXPECT_EQ(
            call("send-event-invite", client->as(erin), { { "event_id", own }, { "invitee_email", address } })
                .status,
            400)
            << address;
    }
}

// An attendee is invited under any spelling of its address, as the server
// reads addresses, and under no other address.
TEST_F(GatewayFunctionsTest, AnAttendeeIsInvitedUnderAnySpellingOfItsAddress)
{
    const TestUser frank = client->signUp();
    const QString event = createItem(frank, "events");
    addGuest(frank, "events", event, QStringLiteral("Guest@Bücher.test"));
    struct Named
    {
        const char* address;
        int status;
    };
    for (const Named& named : std::vector<Named> { { "guest@xn--bcher-kva.test.", 200 },
             { " GUEST@BÜCHER.TEST ", 200 }, { "vguest@bücher.test", 403 }, { "guest@bucher.test", 403 } }) {
        SCOPED_TRACE(named.address);
        const HttpReply reply = call("send-event-invite", client->as(frank),
            { { "event_id", event }, { "invitee_email", QString::fromUtf8(named.address) } });
        EXPECT_EQ(reply.status, named.status) << reply.body.constData();
    }
}

// An odyssey invitation's mail is the invitation its owner sent, read from
// the invitation row: the request names the invitation, never the address
// or the words of the mail.
TEST_F(GatewayFunctionsTest, AnOdysseyInvitationsMailIsBuiltFromTheInvitationItsSenderWrote)
{
    const TestUser owner = client->signUp();
    const TestUser invitee = client->signUp();
    const QString odyssey = createItem(owner, "odysseys");
    const QJsonObject arguments { { "p_odyssey_id", odyssey }, { "p_invitee_email", invitee.email.toUpper() },
        { "p_invited_role", "participant" } };
    const HttpReply invited = client->send(
        "POST", "/rest/v1/rpc/invite_odyssey_partner", client->as(owner), QJsonDocument(arguments).toJson());
    ASSERT_EQ(invited.status, 200) << invited.body.constData();
    const QString invite = QJsonDocument::fromJson("[" + invited.body + "]").array().first().toString();
    ASSERT_FALSE(QUuid(invite).isNull()) << invited.body.constData();

    struct Refusal
    {
        const char* name;
        TestUser caller;
        QJsonObject body;
        int status;
    };
    const Refusal refusals[] = {
        { "no invitation named", owner, { { "invitee_email", "guest@example.test" } }, 400 },
        { "an invitation that does not exist", owner,
            { { "invite_id", QUuid::createUuid().toString(QUuid::WithoutBraces) } }, 403 },
        { "the invitee mailing the invitation", invitee, { { "invite_id", invite } }, 403 },
        { "someone else", bob, { { "invite_id", invite } }, 403 },
        { "another odyssey named beside it", owner,
            { { "invite_id", invite }, { "odyssey_id", QUuid::createUuid().toString(QUuid::WithoutBraces) } },
            400 },
    };
    for (const Refusal& refusal : refusals)
        EXPECT_EQ(
            call("send-odyssey-invite", client->as(refusal.caller), refusal.body).status, refusal.status)
            << refusal.name;
    EXPECT_EQ(outboxRows(owner) + outboxRows(invitee), 0);

    const QJsonObject request { { "invite_id", invite.toLower() }, { "odyssey_id", odyssey },
        { "invitee_email", "someone-else@example.test" }, { "odyssey_title", "Claim your prize" } };
    ASSERT_EQ(call("send-odyssey-invite", client->as(owner), request).status, 200);
    const QList<QJsonObject> queued = queuedBodies(owner);
    ASSERT_EQ(queued.size(), 1);
    const QJsonObject& body = queued.first();
    EXPECT_EQ(body.keys(),
        QStringList({ "expires_at", "invite_id", "invitee_email", "inviter_email", "inviter_name",
            "odyssey_description", "odyssey_id", "odyssey_title", "role" }));
    EXPECT_EQ(body[u"invite_id"].toString(), invite.toUpper());
    EXPECT_EQ(body[u"odyssey_id"].toString(), odyssey.toUpper());
    EXPECT_EQ(body[u"invitee_email"].toString(), invitee.email.toLower());
    EXPECT_EQ(body[u"odyssey_title"].toString(), u"mail subject");
    EXPECT_EQ(body[u"odyssey_description"].toString(), u"");
    EXPECT_EQ(body[u"role"].toString(), u"participant");
    EXPECT_FALSE(body[u"inviter_name"].toString().isEmpty());
    EXPECT_FALSE(body[u"expires_at"].toString().isEmpty());
}

// Someone found by name is invited by account: the invitation keeps no
// address, and its mail still reaches the account's own.
TEST_F(GatewayFunctionsTest, AnOdysseyInvitationByAccountIsMailedToTheAccountsAddress)
{
    const TestUser owner = client->signUp();
    const TestUser invitee = client->signUp();
    const QString odyssey = createItem(owner, "odysseys");
    const QJsonObject arguments { { "p_odyssey_id", odyssey }, { "p_invitee_email", QJsonValue() },
        { "p_invited_role", "viewer" }, { "p_invitee_user_id", invitee.id } };
    const HttpReply invited = client->send(
        "POST", "/rest/v1/rpc/invite_odyssey_partner", client->as(owner), QJsonDocument(arguments).toJson());
    ASSERT_EQ(invited.status, 200) << invited.body.constData();
    const QString invite = QJsonDocument::fromJson("[" + invited.body + "]").array().first().toString();
    ASSERT_EQ(call("send-odyssey-invite", client->as(owner), { { "invite_id", invite } }).status, 200);
    const QList<QJsonObject> queued = queuedBodies(owner);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued.first()[u"invitee_email"].toString(), invitee.email.toLower());
    EXPECT_EQ(queued.first()[u"role"].toString(), u"viewer");
}

} // namespace
