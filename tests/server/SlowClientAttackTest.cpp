#include "GatewayTestClient.h"
#include "OwnGateway.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Attacks on the gateway by clients that send their bodies slowly or never
// read their answers, from the same address as the honest clients beside
// them: the honest requests are served while the attackers still hold their
// connections.

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Attackers = std::vector<std::unique_ptr<RawConnection>>;

// Far beyond what these requests take on a loaded machine, and well below
// how long the attacks kept every worker busy before.
constexpr auto Promptly = 5s;

// Just under the picture bucket's limit, and more than the system takes into
// the socket buffers of a client that does not read: the rest of the answer
// waits in the gateway.
constexpr int LargeAnswer = 5 * 1024 * 1024 - 1024;

class SlowClientAttackTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        client = new GatewayTestClient(TestBackend::require());
        alice = client->signUp();
        largePicture = upload(alice, QByteArray(LargeAnswer, 'p')).toStdString();
    }
    static void TearDownTestSuite()
    {
        delete client;
        client = nullptr;
    }

    // The key a picture was stored under, or empty.
    static QString upload(const TestUser& user, const QByteArray& content)
    {
        const QString key
            = user.id + u'/' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".png");
        httplib::Client uploader(client->backend().url.toStdString());
        uploader.set_write_timeout(30, 0);
        uploader.set_read_timeout(30, 0);
        const auto reply = uploader.Post("/storage/v1/object/Profile%20Pics/" + key.toStdString(),
            client->as(user), content.toStdString(), "image/png");
        EXPECT_TRUE(reply && reply->status == 200)
            << (reply ? reply->body : httplib::to_string(reply.error()));
        return reply && reply->status == 200 ? key : QString();
    }

    struct Honest
    {
        const char* name;
        std::function<int(httplib::Client&)> send; // the reply's status, 0 for none
        int status;
    };

    // Each on a connection of its own, within Promptly.
    static void expectServedPromptly(const std::vector<Honest>& requests)
    {
        for (const Honest& honest : requests) {
            httplib::Client own(client->backend().url.toStdString());
            own.set_read_timeout(20, 0);
            own.set_write_timeout(20, 0);
            const auto started = Clock::now();
            EXPECT_EQ(honest.send(own), honest.status) << honest.name;
            EXPECT_LT(Clock::now() - started, Promptly) << honest.name;
        }
    }

    static void expectStillOpen(const Attackers& attackers)
    {
        int open = 0;
        for (const auto& attacker : attackers)
            open += attacker->stillOpen() ? 1 : 0;
        EXPECT_EQ(open, int(attackers.size())) << "the attackers were not cut yet";
    }

    static int status(const httplib::Result& reply) { return reply ? reply->status : 0; }

    static inline GatewayTestClient* client = nullptr;
    static inline TestUser alice;
    static inline std::string largePicture;
};

// Every attacker declares a body of 100,000 bytes and sends it a byte a
// second: once it held a worker for the whole body.
TEST_F(SlowClientAttackTest, SlowBodiesKeepNoOneWaiting)
{
    const std::string head = "POST /rest/v1/goals HTTP/1.1\r\nHost: gateway\r\napikey: "
        + client->backend().anonKey.toStdString()
        + "\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n[";
    const httplib::Headers asAlice = client->as(alice);
    const std::string signIn
        = QJsonDocument(QJsonObject { { "email", alice.email }, { "password", alice.password } })
              .toJson()
              .toStdString();
    const std::string megabyte(1024 * 1024, 'u');
    const std::vector<Honest> honest {
        { "a one-row read",
            [&](httplib::Client& own) {
                return status(own.Get("/rest/v1/goals?select=id&limit=1", asAlice));
            },
            200 },
        { "a sign-in",
            [&](httplib::Client& own) {
                return status(own.Post(
                    "/auth/v1/token?grant_type=password", client->anon(), signIn, "application/json"));
            },
            200 },
        { "a 1 MB upload",
            [&](httplib::Client& own) {
                const std::string key = alice.id.toStdString() + "/"
                    + QUuid::createUuid().toString(QUuid::Id128).toStdString() + ".png";
                return status(
                    own.Post("/storage/v1/object/Profile%20Pics/" + key, asAlice, megabyte, "image/png"));
            },
            200 },
    };
    for (const int count : { 60, 200 }) {
        SCOPED_TRACE(std::to_string(count) + " slow bodies");
        Attackers attackers;
        for (int i = 0; i < count; ++i) {
            attackers.push_back(std::make_unique<RawConnection>(client->backend()));
            attackers.back()->send(head);
        }
        std::atomic<bool> done = false;
        std::thread trickle([&] {
            while (!done) {
                for (const auto& attacker : attackers)
                    attacker->send("{");
                for (int tenth = 0; tenth < 10 && !done; ++tenth)
                    std::this_thread::sleep_for(100ms);
            }
        });
        expectServedPromptly(honest);
        expectStillOpen(attackers);
        done = true;
        trickle.join();
    }
}

// Every attacker asks for an answer of 5 MB and never reads it: once each
// held a worker until its sends timed out, and the attacker opened the next.
TEST_F(SlowClientAttackTest, ClientsThatNeverReadKeepNoOneWaiting)
{
    ASSERT_FALSE(largePicture.empty());
    const std::string ask = "GET /storage/v1/object/public/Profile%20Pics/" + largePicture
        + " HTTP/1.1\r\nHost: gateway\r\n\r\n";
    const httplib::Headers asAlice = client->as(alice);
    const std::vector<Honest> honest {
        { "a one-row read",
            [&](httplib::Client& own) {
                return status(own.Get("/rest/v1/goals?select=id&limit=1", asAlice));
            },
            200 },
    };
    for (const int count : { 64, 200 }) {
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(std::to_string(count) + " readers that never read, round " + std::to_string(round));
            Attackers attackers;
            for (int i = 0; i < count; ++i) {
                // A small receive buffer, so that little of the answer fits on the attacker's side.
                attackers.push_back(std::make_unique<RawConnection>(client->backend(), "127.0.0.1", 4096));
                attackers.back()->send(ask);
            }
            expectServedPromptly(honest);
            expectStillOpen(attackers);
        }
    }
}

// Sixty readers of a large picture on a gateway whose memory for held bytes
// (1 MB, the least an operator sets) the first answers fill: the rest of
// the answers were written by the workers themselves, each waiting for its
// reader, so every worker was held and another client's sign-in waited
// until the readers were cut.
TEST_F(SlowClientAttackTest, SlowReadersPastTheHeldBytesKeepNoOneWaiting)
{
    constexpr int Readers = 60;
    OwnGateway gateway([](GatewayConfig& config) { config.connections.heldBytes = 1024u * 1024; });
    const TestBackend direct = gateway.backend();
    GatewayTestClient own(direct);
    // Stored through the backend, its file put in this gateway's folder too: an
    // upload larger than this gateway's held bytes would wait for room.
    ASSERT_FALSE(largePicture.empty());
    const std::string key = largePicture;
    const QString file
        = gateway.storageDir() + QStringLiteral("/Profile Pics/") + QString::fromStdString(key);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(QByteArray(LargeAnswer, 'p'));
    stored.close();
    const HttpReply served = own.send("GET", "/storage/v1/object/public/Profile%20Pics/" + key, {});
    ASSERT_EQ(served.status, 200);
    ASSERT_EQ(served.body.size(), LargeAnswer);
    const std::string ask = "GET /storage/v1/object/public/Profile%20Pics/" + key
        + " HTTP/1.1\r\nHost: gateway\r\nConnection: close\r\n\r\n";
    const std::string signIn
        = QJsonDocument(QJsonObject { { "email", alice.email }, { "password", alice.password } })
              .toJson()
              .toStdString();
    struct Case
    {
        const char* readers;
        bool trickle;
    };
    for (const Case& c : { Case { "a byte every half second", true }, Case { "never reading", false } }) {
        SCOPED_TRACE(c.readers);
        Attackers readers;
        for (int i = 0; i < Readers; ++i) {
            readers.push_back(std::make_unique<RawConnection>(direct, "127.0.0.1", 4096));
            readers.back()->send(ask);
        }
        std::atomic<bool> done = false;
        std::thread trickle([&] {
            while (c.trickle && !done) {
                for (const auto& reader : readers)
                    reader->takeByte();
                for (int tenth = 0; tenth < 5 && !done; ++tenth)
                    std::this_thread::sleep_for(100ms);
            }
        });
        // Every answer is under way before the sign-in asks.
        const auto deadline = Clock::now() + 60s;
        const auto allBegun = [&] {
            return std::all_of(readers.begin(), readers.end(),
                [](const auto& reader) { return reader->answerBegun() || !reader->stillOpen(); });
        };
        while (!allBegun() && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        httplib::Client honest(direct.url.toStdString());
        honest.set_read_timeout(60, 0);
        EXPECT_EQ(
            status(honest.Post("/auth/v1/token?grant_type=password", own.anon(), signIn, "application/json")),
            200);
        expectStillOpen(readers);
        done = true;
        trickle.join();
        // None of them was given up meanwhile: each takes its whole answer now.
        int whole = 0;
        for (const auto& reader : readers) {
            const std::string answer = reader->receive(5s);
            const std::size_t body = answer.find("\r\n\r\n");
            whole
                += body != std::string::npos && answer.size() - body - 4 == std::size_t(LargeAnswer) ? 1 : 0;
        }
        EXPECT_EQ(whole, Readers);
    }
}

// Two bodies declaring 64 MB, held just short of their end, filled the
// held bytes of a gateway reached straight (100 MB here, as an operator may
// set them): another client's sign-in and upload waited until the gateway
// cut the bodies.
TEST_F(SlowClientAttackTest, UnfinishedUploadsPastTheHeldBytesKeepNoOneWaiting)
{
    OwnGateway gateway([](GatewayConfig& config) { config.connections.heldBytes = 100u * 1024 * 1024; });
    const TestBackend direct = gateway.backend();
    GatewayTestClient own(direct);
    const TestUser attacker = client->signUp();
    constexpr std::size_t Declared = 64u * 1024 * 1024;
    const std::string almostAll(60u * 1024 * 1024, 'x');
    std::atomic<bool> done = false;
    std::atomic<int> sentAll = 0;
    Attackers uploads;
    std::vector<std::thread> senders;
    for (int i = 0; i < 2; ++i) {
        uploads.push_back(std::make_unique<RawConnection>(direct));
        const std::string head = "POST /storage/v1/object/note-attachments/" + attacker.id.toStdString() + "/"
            + QUuid::createUuid().toString(QUuid::Id128).toStdString()
            + " HTTP/1.1\r\nHost: gateway\r\napikey: " + direct.anonKey.toStdString()
            + "\r\nAuthorization: Bearer " + attacker.accessToken.toStdString()
            + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(Declared)
            + "\r\n\r\n";
        senders.emplace_back([&, upload = uploads.back().get(), head] {
            upload->sendThenTrickle(head + almostAll, done, sentAll);
        });
    }
    const auto deadline = Clock::now() + 60s;
    while (sentAll < 2 && Clock::now() < deadline && uploads.front()->stillOpen())
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(sentAll, 2) << "the attacker's bodies were taken in";

    const HttpReply signedIn = own.send("POST", "/auth/v1/token?grant_type=password", own.anon(),
        QJsonDocument(QJsonObject { { "email", alice.email }, { "password", alice.password } }).toJson());
    EXPECT_EQ(signedIn.status, 200) << signedIn.body.constData();
    const HttpReply uploaded = own.send("POST",
        "/storage/v1/object/Profile%20Pics/" + alice.id.toStdString() + "/"
            + QUuid::createUuid().toString(QUuid::Id128).toStdString() + ".png",
        own.as(alice), QByteArray(1024 * 1024, 'u'), "image/png");
    EXPECT_EQ(uploaded.status, 200) << uploaded.body.constData();
    // Answered while the bodies were still held, not once they were cut.
    expectStillOpen(uploads);
    done = true;
    for (std::thread& sender : senders)
        sender.join();
}

} // namespace
