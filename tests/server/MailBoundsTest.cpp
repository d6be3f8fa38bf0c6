#include "OwnGateway.h"
#include "SharingSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

// Every road that queues mail is bounded on a shared server, so that nobody
// aims the server's mail at a stranger: per recipient address whatever the
// road, per sending account, and per client address where no account is
// needed. Past a bound the request is answered 429 with Retry-After and
// nothing of it is kept.

namespace {

class MailBoundsTest : public SharingTest
{
protected:
    static constexpr GatewayConfig::MailBounds Bounds { 3, 5, 4 };

    static void SetUpTestSuite()
    {
        SharingTest::SetUpTestSuite();
        shared = new OwnGateway([](GatewayConfig& config) {
            config.confirmAddresses = true;
            config.mailBounds = Bounds;
        });
        sharedBackend = new TestBackend(shared->backend());
        bounded = new GatewayTestClient(*sharedBackend);
    }
    static void TearDownTestSuite()
    {
        delete bounded;
        delete sharedBackend;
        delete shared;
        SharingTest::TearDownTestSuite();
    }

    static QString freshAddress()
    {
        return QStringLiteral("stranger-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    }

    // A sign-up from a client address of the caller's choice.
    static HttpReply signUpFrom(const std::string& client, const QString& email)
    {
        const QByteArray body
            = QJsonDocument(QJsonObject { { "email", email }, { "password", "secret12" } }).toJson();
        return RawConnection::request(*sharedBackend,
            "POST /auth/v1/signup HTTP/1.1\r\nHost: gateway\r\napikey: "
                + sharedBackend->anonKey.toStdString() + "\r\n",
            body, client.c_str());
    }

    // A request from a client address of the caller's choice: every road
    // counts its client, so each road of a test keeps one of its own.
    static HttpReply sendFrom(const std::string& client, const char* method, const std::string& path,
        const httplib::Headers& headers, const QByteArray& body)
    {
        std::string head = std::string(method) + ' ' + path + " HTTP/1.1\r\nHost: gateway\r\n";
        for (const auto& [name, value] : headers)
            head += name + ": " + value + "\r\n";
        return RawConnection::request(*sharedBackend, head, body, client.c_str());
    }

    static HttpReply call(
        const std::string& client, const char* function, const TestUser& user, const QJsonObject& body)
    {
        return sendFrom(client, "POST", std::string("/functions/v1/") + function, bounded->as(user),
            QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    static int count(const QString& sql) { return sharing->superuserText(sql).toInt(); }

    static int mailsTo(const QString& address)
    {
        return count(QStringLiteral("SELECT count(*) FROM veyrune_meta.functions_outbox "
                                    "WHERE body->'recipients' ? '%1'")
                         .arg(address));
    }

    static int mailsFrom(const TestUser& sender)
    {
        return count(
            QStringLiteral("SELECT count(*) FROM veyrune_meta.functions_outbox WHERE sender_id = '%1'")
                .arg(sender.id));
    }

    static inline OwnGateway* shared = nullptr;
    static inline TestBackend* sharedBackend = nullptr;
    static inline GatewayTestClient* bounded = nullptr;
};

TEST_F(MailBoundsTest, EveryRoadThatMailsIsBoundedAndNothingPastTheBoundIsQueued)
{
    struct Road
    {
        const char* what;
        int bound;
        // The request of one more mail, the attempt-th.
        std::function<HttpReply(int attempt)> ask;
        std::function<int()> queued;
        // The rows the requests leave, and how many once one was refused.
        std::function<int()> kept;
        int keptPastTheBound = 0;
    };

    const QString repeated = freshAddress();
    const std::string repeater = loopbackAddressOfItsOwn();
    const QString prefix = QStringLiteral("many-%1-").arg(QUuid::createUuid().toString(QUuid::Id128));
    const std::string oneClient = loopbackAddressOfItsOwn();

    const TestUser toggler = http->signUp();
    const QString connection = freshAddress();
    const std::string togglerClient = loopbackAddressOfItsOwn();
    const auto connect = [&] {
        QJsonObject row { { "id", newUuid() }, { "user_id", toggler.id }, { "email", connection } };
        return sendFrom(togglerClient, "POST", "/rest/v1/user_connection_emails", bounded->as(toggler),
            QJsonDocument(row).toJson(QJsonDocument::Compact));
    };

    const TestUser host = http->signUp();
    const QString event = sharing->createItem(host, itemKinds()[3]);
    const QString guest = freshAddress();
    const QJsonObject attendee { { "id", newUuid() }, { "event_id", event }, { "name", "Guest" },
        { "email", guest } };
    ASSERT_EQ(sharing->insert(host, "event_attendees", attendee).status, 201);

    const std::string hostClient = loopbackAddressOfItsOwn();
    const TestUser asker = http->signUp();
    const std::string askerClient = loopbackAddressOfItsOwn();

    // One mailbox, however its domain is written.
    const QString mailbox = QStringLiteral("reader-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QStringList spellings { mailbox + QStringLiteral("@bücher.test"),
        mailbox + QStringLiteral("@xn--bcher-kva.test"), mailbox + QStringLiteral("@bücher.test."),
        mailbox + QStringLiteral("@XN--BCHER-KVA.test.") };
    const QString mailboxRead = mailbox + QStringLiteral("@xn--bcher-kva.test");

    // Three accounts signed in on one client.
    const std::vector<TestUser> accounts { http->signUp(), http->signUp(), http->signUp() };
    const std::string accountsClient = loopbackAddressOfItsOwn();

    const std::vector<Road> roads {
        { "sign-ups of one address", Bounds.perRecipient, [&](int) { return signUpFrom(repeater, repeated); },
            [&] { return mailsTo(repeated); },
            [&] { return count("SELECT count(*) FROM auth.users WHERE email = '" + repeated + "'"); }, 1 },
        { "sign-ups of many addresses from one client", Bounds.perClient,
            [&](int attempt) {
                return signUpFrom(oneClient, prefix + QString::number(attempt) + "@example.test");
            },
            [&] {
                return count(
                    "SELECT count(*) FROM veyrune_meta.functions_outbox WHERE body->'recipients'->>0 "
                    "LIKE '"
                    + prefix + "%'");
            },
            [&] { return count("SELECT count(*) FROM auth.users WHERE email LIKE '" + prefix + "%'"); },
            Bounds.perClient },
        { "a connection address toggled away and back", Bounds.perRecipient,
            [&](int attempt) {
                if (attempt > 0)
                    sharing->remove(toggler, "user_connection_emails", "email=eq." + encoded(connection));
                return connect();
            },
            [&] { return mailsTo(connection); },
            [&] {
                return count(
                    "SELECT count(*) FROM public.user_connection_emails WHERE email = '" + connection + "'");
            },
            0 },
        { "an event invitation to an address without an account", Bounds.perRecipient,
            [&](int) {
                return call(hostClient, "send-event-invite", host,
                    { { "event_id", event }, { "invitee_email", guest } });
            },
            [&] { return mailsTo(guest); }, nullptr },
        { "support mail", Bounds.perSender,
            [&](int) {
                return call(askerClient, "send-support-email", asker, { { "subject", "Help" } });
            },
            [&] { return mailsFrom(asker); }, nullptr },
        { "sign-ups of one mailbox in four spellings, each from a client of its own", Bounds.perRecipient,
            [&](int attempt) {
                return signUpFrom(loopbackAddressOfItsOwn(), spellings[attempt % spellings.size()]);
            },
            [&] { return mailsTo(mailboxRead); },
            [&] { return count("SELECT count(*) FROM auth.users WHERE email LIKE '" + mailbox + "%'"); }, 1 },
        { "three accounts of one client, as many as one account", Bounds.perSender,
            [&](int attempt) {
                return call(accountsClient, "send-support-email", accounts[attempt % accounts.size()],
                    { { "subject", "Help" } });
            },
            [&] { return mailsFrom(accounts[0]) + mailsFrom(accounts[1]) + mailsFrom(accounts[2]); },
            nullptr },
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        for (int attempt = 0; attempt < road.bound; ++attempt) {
            const HttpReply admitted = road.ask(attempt);
            ASSERT_LT(admitted.status, 300) << attempt << ": " << admitted.body.constData();
        }
        const HttpReply refused = road.ask(road.bound);
        EXPECT_EQ(refused.status, 429) << refused.body.constData();
        const int wait = std::stoi("0" + refused.header("Retry-After"));
        EXPECT_GT(wait, 0);
        EXPECT_LE(wait, 3600);
        EXPECT_EQ(road.queued(), road.bound) << "nothing queued past the bound";
        if (road.kept) {
            EXPECT_EQ(road.kept(), road.keptPastTheBound) << "nothing kept of the refused request";
        }
    }
}

} // namespace
