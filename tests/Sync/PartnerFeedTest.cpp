#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Sync/PartnerCalls.h"

#include "Support/RunToEnd.h"
#include "Support/SilentServer.h"

#include <QTest>

#include <gtest/gtest.h>

// The activity feed as older rows and other clients left it: payload values
// of any JSON kind, and now and then a row that cannot be read at all.
TEST(PartnerFeedTest, OddPayloadsReadAsTextAndABrokenRowCostsOnlyItself)
{
    SilentServer server;
    BackendClient client(QUrl(server.url()), QStringLiteral("anon"), std::make_shared<MemorySessionStore>());
    const QUuid goal = QUuid::createUuid();
    auto feed = PartnerCalls(client).fetchActivity<ItemKind::goal>(goal, 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    const QByteArray goalText = goal.toString(QUuid::WithoutBraces).toUtf8();
    server.answerOne(R"([
        {"id":"8E2B7C1A-0000-4000-8000-000000000001","goal_id":")"
        + goalText + R"(",
         "actor_user_id":"8E2B7C1A-0000-4000-8000-0000000000AA","type":"comment",
         "payload":{"count":3,"ratio":0.5,"done":true,"tags":["a","b"],"gone":null,"message":"Keep going"},
         "created_at":"2026-03-02T09:05:00Z"},
        {"id":"not an id","goal_id":")"
        + goalText + R"(","actor_user_id":"x","type":"nudge",
         "created_at":"2026-03-02T09:04:00Z"},
        {"id":"8E2B7C1A-0000-4000-8000-000000000003","goal_id":")"
        + goalText + R"(",
         "actor_user_id":"8E2B7C1A-0000-4000-8000-0000000000AA","type":"nudge","payload":"odd",
         "created_at":"2026-03-02T09:03:00Z"}
    ])");
    const BackendResult<QList<PartnerEventRow>> events = runToEnd(std::move(feed));
    ASSERT_TRUE(events.ok()) << events.error().description().toStdString();
    ASSERT_EQ(events->size(), 2) << "the unreadable row goes, the feed stays";
    EXPECT_EQ(events->at(0).payload,
        (RecordCoding::StringMap { { "count", "3" }, { "ratio", "0.5" }, { "done", "true" },
            { "tags", R"(["a","b"])" }, { "message", "Keep going" } }));
    EXPECT_EQ(events->at(1).payload, std::nullopt) << "a payload that is no object is none";
}
