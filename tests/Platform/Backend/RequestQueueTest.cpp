#include "Collect.h"
#include "Support/SilentServer.h"

#include "Veyrune/Platform/Backend/BackendHttp.h"
#include "Veyrune/Platform/Backend/RequestQueue.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Lowers the time-outs for one test and puts them back afterwards.
class RequestQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RequestQueue::idleTimeout = 300ms;
        RequestQueue::totalTimeout = 900ms;
    }
    void TearDown() override
    {
        RequestQueue::idleTimeout = 45'000ms;
        RequestQueue::totalTimeout = 90'000ms;
    }

    HttpRequest get(const QString& url) const
    {
        HttpRequest request;
        request.url = QUrl(url + QStringLiteral("/rest/v1/goals"));
        return request;
    }

    RequestQueue queue;
    SilentServer server;
};

using Outcome = std::optional<BackendResult<HttpResponse>>;

} // namespace

TEST_F(RequestQueueTest, ServerThatNeverAnswersTimesOut)
{
    // The total limit far from the idle one, so a busy machine cannot blur them.
    RequestQueue::totalTimeout = 5'000ms;
    QElapsedTimer clock;
    clock.start();
    const BackendResult<HttpResponse> result = runToEnd(queue.send(get(server.url())));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendError::Kind::TimedOut);
    EXPECT_EQ(result.error().urlErrorCode, BackendError::TimedOutCode);
    EXPECT_TRUE(result.error().isTimedOut());
    EXPECT_LT(clock.elapsed(), 4'000) << "the idle limit, not the total one, ends a silent request";
}

TEST_F(RequestQueueTest, TransferThatNeverEndsTimesOutInAll)
{
    server.trickle(50); // data keeps coming, so only the total limit can end it
    QElapsedTimer clock;
    clock.start();
    const BackendResult<HttpResponse> result = runToEnd(queue.send(get(server.url())));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendError::Kind::TimedOut);
    EXPECT_GE(clock.elapsed(), 850);
}

TEST_F(RequestQueueTest, SixthConcurrentRequestWaitsForAFreeSlot)
{
    RequestQueue::idleTimeout = 10'000ms;
    RequestQueue::totalTimeout = 10'000ms;
    std::array<Outcome, 6> outcomes;
    std::vector<QCoro::Task<void>> tasks;
    for (Outcome& outcome : outcomes)
        tasks.push_back(collect(queue.send(get(server.url())), &outcome));
    const auto finished = [&] {
        return std::count_if(
            outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.has_value(); });
    };
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 5; }, 5000));
    // A request to another host, sent after the six, reaches its server: a
    // sixth sent at once would have arrived by then.
    SilentServer other;
    Outcome marker;
    auto markerTask = collect(queue.send(get(other.url())), &marker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.waitingRequests() == 1; }, 5000));
    EXPECT_EQ(server.waitingRequests(), 5) << "the sixth request must not reach the server yet";
    other.answerOne();
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker.has_value(); }, 5000));
    EXPECT_EQ(queue.inFlight(host), 5);

    server.answerOne();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished() == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 5; }, 5000))
        << "the freed slot goes to the waiting request";

    for (int i = 0; i < 5; ++i)
        server.answerOne();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished() == 6; }, 5000));
    for (const Outcome& outcome : outcomes) {
        ASSERT_TRUE(outcome->ok()) << outcome->error().description().toStdString();
        EXPECT_EQ((*outcome)->status, 200);
    }
    EXPECT_EQ(queue.inFlight(host), 0);
}

TEST_F(RequestQueueTest, CancellingStopsARequestInFlightAndOneWaitingForASlot)
{
    RequestQueue::idleTimeout = 10'000ms;
    const int previousLimit = RequestQueue::maxRequestsPerHost;
    RequestQueue::maxRequestsPerHost = 1;
    CancellationToken cancel;
    Outcome inFlight;
    Outcome queued;
    auto first = collect(queue.send(get(server.url()), cancel), &inFlight);
    auto second = collect(queue.send(get(server.url()), cancel), &queued);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));

    cancel.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inFlight && queued; }, 2000));
    RequestQueue::maxRequestsPerHost = previousLimit;
    for (const Outcome* outcome : { &inFlight, &queued }) {
        ASSERT_FALSE((*outcome)->ok());
        EXPECT_EQ((*outcome)->error().kind, BackendError::Kind::Cancelled);
        EXPECT_EQ((*outcome)->error().urlErrorCode, BackendError::CancelledCode);
    }
    EXPECT_EQ(queue.inFlight(QStringLiteral("127.0.0.1:%1").arg(server.port())), 0);
}

TEST_F(RequestQueueTest, ClosedPortGivesAConnectionError)
{
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
    }
    const BackendResult<HttpResponse> result
        = runToEnd(queue.send(get(QStringLiteral("http://127.0.0.1:%1").arg(port))));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendError::Kind::Network);
    EXPECT_EQ(result.error().urlErrorCode, BackendError::CannotConnectToHostCode);
    EXPECT_EQ(result.error().description(), QStringLiteral("Could not connect to the server."));
}

TEST_F(RequestQueueTest, ResponsesAreNeverServedFromACache)
{
    RequestQueue::idleTimeout = 10'000ms;
    Outcome first;
    Outcome second;
    auto a = collect(queue.send(get(server.url())), &first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    server.answerOne(R"({"n":1})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 5000));
    auto b = collect(queue.send(get(server.url())), &second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000))
        << "the same GET again must reach the server";
    server.answerOne(R"({"n":2})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 5000));
    EXPECT_EQ((*second)->body, QByteArray(R"({"n":2})"));
}
