#include "Collect.h"
#include "Support/SilentServer.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include <QTest>

#include <gtest/gtest.h>

// The sync pipeline stops a running cycle through its token: the query in
// flight ends at once with the cancellation error, which the pipeline does
// not log as a failure.
TEST(ClientCancellation, CancellingTheCallersTokenEndsItsQuery)
{
    SilentServer server;
    BackendClient client(QUrl(server.url()), "anon", std::make_shared<MemorySessionStore>());
    CancellationToken cancel;
    std::optional<BackendResult<QJsonArray>> outcome;
    auto query = collect(client.from("goals").select("id").cancelledBy(cancel).rows(), &outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    EXPECT_FALSE(outcome.has_value());

    cancel.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 1000));
    ASSERT_FALSE(outcome->ok());
    EXPECT_TRUE(outcome->error().isCancelled());
    EXPECT_EQ(outcome->error().urlErrorCode, BackendError::CancelledCode);

    const BackendResult<QJsonArray> later = runToEnd(client.from("goals").cancelledBy(cancel).rows());
    ASSERT_FALSE(later.ok()) << "a cancelled token stops new calls before they are sent";
    EXPECT_TRUE(later.error().isCancelled());
    // A call made after it reaches the server and is the next request there
    // after the stopped query's: answering the two in the order they came
    // ends it, which a request sent in between would have taken instead.
    std::optional<BackendResult<QJsonArray>> marker;
    auto markerQuery = collect(client.from("goals").select("id").rows(), &marker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 2; }, 5000));
    server.answerOne("[]");
    server.answerOne("[]");
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker.has_value(); }, 5000));
    EXPECT_TRUE(marker->ok());
    EXPECT_EQ(server.connections(), 2);
}
