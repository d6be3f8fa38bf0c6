#include "GatewayTestClient.h"
#include "SharedBackend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// A backend that several people share, as they reach it (through the
// proxy, address confirmation on): no client, however many accounts it
// signs in with, keeps another user's requests from being served.
namespace {

using namespace std::chrono_literals;

class FairShareTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = new GatewayTestClient(TestBackend::require());
        shared = new SharedBackend([](GatewayConfig& config) {
            // Small enough for a test to fill, as an operator may set it.
            config.connections.heldBytes = 100u * 1024 * 1024;
        });
        through = new GatewayTestClient(shared->backend());
    }
    static void TearDownTestSuite()
    {
        delete through;
        delete shared;
        delete home;
    }

    // Accounts are made on the local backend, whose addresses need no
    // confirmation; their tokens hold on the shared gateway over the same database.
    static TestUser account() { return home->signUp(); }

    static std::string headOf(const char* method, const std::string& path, const TestUser& user)
    {
        return std::string(method) + " " + path
            + " HTTP/1.1\r\nHost: proxy\r\napikey: " + shared->backend().anonKey.toStdString()
            + "\r\nAuthorization: Bearer " + user.accessToken.toStdString() + "\r\n";
    }

    static HttpReply signIn(const TestUser& user, const QString& password, const char* from,
        const TestBackend& to, const char* extraHead = "")
    {
        const QByteArray body
            = QJsonDocument(QJsonObject { { "email", user.email }, { "password", password } }).toJson();
        return RawConnection::request(to,
            "POST /auth/v1/token?grant_type=password HTTP/1.1\r\nHost: proxy\r\napikey: "
                + to.anonKey.toStdString() + "\r\n" + extraHead,
            body, from);
    }

    static inline GatewayTestClient* home = nullptr;
    static inline SharedBackend* shared = nullptr;
    static inline GatewayTestClient* through = nullptr;
};

// The gateway counts each client by the address the proxy names, and
// believes that name from the proxy alone: a client that writes the field
// itself, to the proxy or to the gateway, is still counted as itself.
TEST_F(FairShareTest, TheProxyNamesEachClientAndOnlyTheProxyIsBelieved)
{
    const TestUser owner = account();
    const std::string guesser = loopbackAddressOfItsOwn();
    const std::string other = loopbackAddressOfItsOwn();
    const std::string named = "X-Real-IP: " + guesser + "\r\n";
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(signIn(owner, "wrong", guesser.c_str(), shared->backend()).status, 400) << guess;
    EXPECT_EQ(signIn(owner, "wrong", guesser.c_str(), shared->backend()).status, 429);

    // Counted apart from the guesser: the proxy and the gateway each knew it.
    EXPECT_EQ(signIn(owner, "wrong", other.c_str(), shared->backend()).status, 400);
    EXPECT_EQ(signIn(owner, "wrong", other.c_str(), shared->backend(), named.c_str()).status, 400);
    EXPECT_EQ(signIn(owner, "wrong", other.c_str(), shared->gateway(), named.c_str()).status, 400);
    EXPECT_EQ(signIn(owner, owner.password, other.c_str(), shared->backend()).status, 200);
}

// Four accounts of one client with four slow requests each once held all
// sixteen database connections: another user's one-row reads waited 5 s
// and were refused with 503. Here each slow request is a write that waits
// for rows held locked, until the statement's time runs out.
TEST_F(FairShareTest, FourAccountsOfOneClientLeaveAnotherUsersReadsServed)
{
    constexpr int Accounts = 4;
    constexpr int RequestsEach = 4;
    std::vector<TestUser> attackers;
    QStringList ids;
    for (int i = 0; i < Accounts; ++i) {
        attackers.push_back(account());
        ids.append(attackers.back().id);
    }
    const QString idList = QStringLiteral("'{%1}'::uuid[]").arg(ids.join(u','));
    const PgResult planted
        = home->superuser(QStringLiteral("INSERT INTO public.goals (id, user_id, title) "
                                         "SELECT gen_random_uuid(), id, 'Locked' FROM unnest(%1) id")
                              .arg(idList));
    ASSERT_TRUE(planted.ok()) << planted.message().toStdString();
    PgConnection locker(TestBackend::require().databaseUrl.toUtf8());
    ASSERT_TRUE(locker.exec("BEGIN").ok());
    ASSERT_TRUE(locker
                    .exec(QStringLiteral("SELECT id FROM public.goals WHERE user_id = ANY(%1) FOR UPDATE")
                              .arg(idList)
                              .toUtf8())
                    .ok());

    const TestUser reader = account();
    const HttpReply own = through->send("POST", "/rest/v1/goals", through->as(reader),
        QJsonDocument(QJsonObject { { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
                          { "user_id", reader.id }, { "title", "Light" } })
            .toJson());
    ASSERT_EQ(own.status, 201) << own.body.constData();

    const std::string attackerAddress = loopbackAddressOfItsOwn();
    std::atomic<bool> done = false;
    std::vector<std::thread> threads;
    for (const TestUser& attacker : attackers) {
        for (int i = 0; i < RequestsEach; ++i) {
            threads.emplace_back([&, attacker] {
                const std::string head
                    = headOf("PATCH", "/rest/v1/goals?user_id=eq." + attacker.id.toStdString(), attacker);
                while (!done)
                    RawConnection::request(
                        shared->backend(), head, R"({"title":"Stalled"})", attackerAddress.c_str());
            });
        }
    }
    // At least a share's worth of them waits for the locks.
    const auto waitingForLocks = [&] {
        return home
            ->superuser(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                       "AND query LIKE 'UPDATE%goals%'"))
            .text(0, 0)
            .toInt();
    };
    const auto loadDeadline = std::chrono::steady_clock::now() + 60s;
    while (waitingForLocks() < 4 && std::chrono::steady_clock::now() < loadDeadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_GE(waitingForLocks(), 4);

    for (int round = 0; round < 5; ++round) {
        const HttpReply light = through->send("GET",
            "/rest/v1/goals?select=id,title&user_id=eq." + reader.id.toStdString(), through->as(reader));
        EXPECT_EQ(light.status, 200) << round << ": " << light.body.constData();
        EXPECT_EQ(light.rows().size(), 1) << round;
    }
    done = true;
    locker.exec("ROLLBACK");
    for (std::thread& thread : threads)
        thread.join();
}

// One client's two bodies declaring 64 MB, held just short of their end,
// filled the gateway's bytes for requests: another user's sign-in and
// upload waited until the gateway cut them.
TEST_F(FairShareTest, OneClientsUnfinishedUploadsLeaveAnotherUsersRequestsAnswered)
{
    const TestUser user = account();
    const TestUser attacker = account();
    const std::string attackerAddress = loopbackAddressOfItsOwn();
    constexpr std::size_t Declared = 64u * 1024 * 1024;
    const std::string almostAll(60u * 1024 * 1024, 'x');
    std::atomic<bool> done = false;
    std::atomic<int> sentAll = 0;
    std::vector<std::unique_ptr<RawConnection>> uploads;
    std::vector<std::thread> senders;
    for (int i = 0; i < 2; ++i) {
        uploads.push_back(std::make_unique<RawConnection>(shared->backend(), attackerAddress.c_str()));
        const std::string key
            = attacker.id.toStdString() + "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
        senders.emplace_back([&, upload = uploads.back().get(), key] {
            upload->sendThenTrickle(headOf("POST", "/storage/v1/object/note-attachments/" + key, attacker)
                    + "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(Declared)
                    + "\r\n\r\n" + almostAll,
                done, sentAll);
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (sentAll < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(sentAll, 2) << "the attacker's bodies were not taken in";

    const HttpReply signedIn = through->send("POST", "/auth/v1/token?grant_type=password", through->anon(),
        QJsonDocument(QJsonObject { { "email", user.email }, { "password", user.password } }).toJson());
    EXPECT_EQ(signedIn.status, 200) << signedIn.body.constData();
    const HttpReply uploaded = through->send("POST",
        "/storage/v1/object/Profile%20Pics/" + user.id.toStdString() + "/"
            + QUuid::createUuid().toString(QUuid::Id128).toStdString() + ".png",
        through->as(user), QByteArray(1024 * 1024, 'u'), "image/png");
    EXPECT_EQ(uploaded.status, 200) << uploaded.body.constData();
    // Answered while the bodies were still held, not once they were cut.
    for (const auto& upload : uploads)
        EXPECT_TRUE(upload->stillOpen());
    done = true;
    for (std::thread& sender : senders)
        sender.join();
}

// A read of one's own rows was built whole in memory however large: 286 MB
// answered, the gateway grown by 446 MB.
TEST_F(FairShareTest, AReplyPastItsBoundIsRefusedAndTheNextReadIsServed)
{
    const TestUser owner = account();
    // About 80 MB of descriptions, past the 64 MB a reply may have.
    const PgResult planted = home->plantLongGoals(owner, 800);
    ASSERT_TRUE(planted.ok()) << planted.message().toStdString();

    const std::string read = "/rest/v1/goals?select=id,description&user_id=eq." + owner.id.toStdString();
    const HttpReply refused = through->send("GET", read, through->as(owner));
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.code(), u"54000") << refused.body.constData();
    EXPECT_TRUE(refused.json().object().value(u"hint").toString().contains(u"limit"))
        << refused.body.constData();

    const HttpReply paged = through->send("GET", read + "&limit=100", through->as(owner));
    EXPECT_EQ(paged.status, 200);
    EXPECT_EQ(paged.rows().size(), 100);
}

} // namespace
