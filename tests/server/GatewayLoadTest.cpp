#include "GatewayTestClient.h"

#include <QUuid>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A bounded load on loopback: clients upserting and reading at once. Every
// write must land exactly once and no request may fail on the server's side.
TEST(GatewayLoadTest, ConcurrentClientsLoseNothing)
{
    constexpr int Clients = 32;
    constexpr int Rounds = 40;
    constexpr int RowsPerUpsert = 3;
    constexpr int Users = 8;

    GatewayTestClient setup(TestBackend::require());
    std::vector<TestUser> users;
    for (int i = 0; i < Users; ++i)
        users.push_back(setup.signUp());
    const QString run = QUuid::createUuid().toString(QUuid::Id128).left(10);

    std::atomic<int> serverFailures = 0;
    std::atomic<int> unexpected = 0;
    std::vector<std::thread> threads;
    for (int c = 0; c < Clients; ++c) {
        threads.emplace_back([&, c] {
            GatewayTestClient client(setup.backend());
            const TestUser& user = users[size_t(c % Users)];
            auto upsertHeaders = client.as(user);
            upsertHeaders.emplace("Prefer", "resolution=merge-duplicates,return=minimal");
            for (int round = 0; round < Rounds; ++round) {
                QJsonArray rows;
                for (int r = 0; r < RowsPerUpsert; ++r) {
                    // Every second round rewrites the previous round's rows.
                    const int slot = (round - round % 2) * RowsPerUpsert + r;
                    const QString id
                        = QUuid::createUuidV5(QUuid(), QStringLiteral("%1/%2/%3").arg(run).arg(c).arg(slot))
                              .toString(QUuid::WithoutBraces);
                    rows.append(QJsonObject { { "id", id }, { "user_id", user.id },
                        { "title", QStringLiteral("%1-%2-%3").arg(run).arg(c).arg(round) } });
                }
                const HttpReply written = client.send(
                    "POST", "/rest/v1/goals?on_conflict=id", upsertHeaders, QJsonDocument(rows).toJson());
                const HttpReply read = client.send("GET",
                    "/rest/v1/goals?select=id,title&title=like." + encoded(run) + "*&limit=50",
                    client.as(user));
                for (const HttpReply* reply : { &written, &read }) {
                    if (reply->status == 0 || reply->status >= 500) {
                        ++serverFailures;
                        ADD_FAILURE() << "status " << reply->status << ": " << reply->body.constData();
                    } else if (reply->status != 201 && reply->status != 200)
                        ++unexpected;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(serverFailures.load(), 0);
    EXPECT_EQ(unexpected.load(), 0);
    SqlParams params;
    params.add(run.toUtf8() + '%');
    const PgResult stored = setup.superuser(
        QStringLiteral("SELECT count(*), count(*) FILTER (WHERE title LIKE '%-' || ($2::int - 1)) "
                       "FROM public.goals WHERE title LIKE $1")
            .replace(QStringLiteral("$2::int"), QString::number(Rounds)),
        params);
    ASSERT_TRUE(stored.ok()) << stored.message().toStdString();
    EXPECT_EQ(stored.text(0, 0).toInt(), Clients * Rounds / 2 * RowsPerUpsert);
    // The last round's rewrite reached every one of its rows.
    EXPECT_EQ(stored.text(0, 1).toInt(), Clients * RowsPerUpsert);
}

// Clients that send their request head a byte at a time hold nothing the
// others need: with 64 of them trickling, 200 clients at once are all
// answered.
TEST(GatewayLoadTest, SlowClientsKeepNobodyWaiting)
{
    constexpr int SlowClients = 64;
    constexpr int Clients = 200;
    constexpr int RequestsEach = 3;

    const TestBackend& backend = TestBackend::require();
    GatewayTestClient setup(backend);
    const httplib::Headers headers = setup.as(setup.signUp());

    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < SlowClients; ++i) {
        slow.push_back(std::make_unique<RawConnection>(backend));
        slow.back()->send("GET /health HTTP/1.1\r\nHost: slow\r\nX-Slow: ");
    }
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        while (!done) {
            for (const auto& connection : slow)
                connection->send("x");
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });

    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c) {
        clients.emplace_back([&] {
            httplib::Client client(backend.url.toStdString());
            client.set_keep_alive(true);
            client.set_read_timeout(20, 0);
            for (int r = 0; r < RequestsEach; ++r) {
                const auto reply = client.Get("/rest/v1/goals?select=id&limit=1", headers);
                if (reply && reply->status == 200)
                    ++answered;
                else
                    ADD_FAILURE() << (reply ? "status " + std::to_string(reply->status)
                                            : "no answer: " + httplib::to_string(reply.error()));
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    done = true;
    trickle.join();
    EXPECT_EQ(answered.load(), Clients * RequestsEach);
}

} // namespace
