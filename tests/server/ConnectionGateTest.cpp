#include "server/gateway/ConnectionGate.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr auto Ok = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
constexpr auto Head = "GET / HTTP/1.1\r\nHost: h\r\n\r\n";

// The client's end of a connection the gate watches the other end of.
class Client
{
public:
    explicit Client(ConnectionGate& gate)
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        m_socket = ends[0];
        gate.admit(ends[1]);
    }
    ~Client() { ::close(m_socket); }

    void send(std::string_view bytes) { EXPECT_TRUE(offer(bytes)); }
    // For a sender the gate may cut off at any moment.
    bool offer(std::string_view bytes)
    {
        return ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }

    // What arrives until `expected` bytes are in, the gate closes the
    // connection, or nothing comes for five seconds.
    std::string receive(size_t expected = SIZE_MAX)
    {
        std::string received;
        while (received.size() < expected) {
            pollfd descriptor { m_socket, POLLIN, 0 };
            if (::poll(&descriptor, 1, 5000) <= 0)
                break;
            char buffer[4096];
            const ssize_t got
                = ::recv(m_socket, buffer, std::min(sizeof buffer, expected - received.size()), 0);
            if (got <= 0) {
                m_closed = true;
                break;
            }
            received.append(buffer, size_t(got));
        }
        return received;
    }

    bool closed() const { return m_closed; }

private:
    int m_socket = -1;
    bool m_closed = false;
};

// Waits for `condition` with a limit far beyond what a loaded machine needs.
template <typename Condition>
bool eventually(Condition condition)
{
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A server that answers every request with an empty 200 and keeps what it
// was given. "GET /big" is answered with an answer larger than any socket
// takes at once, left for the gate to write; "POST /hold" waits in its
// handler until released.
struct EmptyServer
{
    static constexpr size_t BigBody = 4 * 1024 * 1024;

    explicit EmptyServer(ConnectionGate::Limits limits)
        : gate(limits,
            [this](int socket, std::string request, bool last) { return serve(socket, request, last); })
    { }

    ConnectionGate::Answer serve(int socket, const std::string& request, bool last)
    {
        lastSeen = last;
        if (request.starts_with("POST /hold")) {
            std::unique_lock lock(mutex);
            holding = true;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
        }
        {
            std::lock_guard lock(mutex);
            requests.push_back(request);
            if (request.starts_with("POST /hold"))
                holding = false;
        }
        served.fetch_add(1);
        if (request.starts_with("GET /big")) {
            std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(BigBody) + "\r\n\r\n";
            answer.append(BigBody, 'b');
            EXPECT_TRUE(gate.budget().take(answer.size()));
            return { ConnectionGate::After::KeepOpen, std::move(answer), {} };
        }
        ::send(socket, Ok, strlen(Ok), MSG_NOSIGNAL);
        return { ConnectionGate::After::KeepOpen, {}, {} };
    }

    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

    std::vector<std::string> given()
    {
        std::lock_guard lock(mutex);
        return requests;
    }

    std::atomic<int> served = 0;
    std::atomic<bool> lastSeen = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> requests;
    bool holding = false;
    bool released = false;
    ConnectionGate gate;
};

ConnectionGate::Limits quickLimits()
{
    ConnectionGate::Limits limits;
    limits.headTimeout = 300ms;
    limits.pace = TransferPace { 300ms, 300ms, 1000 };
    limits.lingerTimeout = 300ms;
    limits.maximumBody = 1000;
    limits.workers = 1;
    limits.requestsPerConnection = 3;
    return limits;
}

TEST(ConnectionGateTest, ServesWholeHeadsAndClosesAfterTheLastRequestOfAConnection)
{
    EmptyServer server(quickLimits());
    Client client(server.gate);
    for (int request = 1; request <= 3; ++request) {
        // A head in two parts is served once it is whole.
        client.send("GET / HTTP/1.1\r\nHo");
        std::this_thread::sleep_for(20ms);
        client.send("st: h\r\n\r\n");
        EXPECT_EQ(client.receive(strlen(Ok)), Ok) << request;
        EXPECT_EQ(server.served.load(), request);
        EXPECT_EQ(server.lastSeen.load(), request == 3);
    }
    EXPECT_EQ(client.receive(), "");
    EXPECT_TRUE(client.closed());
}

// The handler gets its request whole, however the body came, and the
// request that follows on the connection is left for its own turn.
TEST(ConnectionGateTest, HandlersGetWholeBodiesAndTheNextRequestWaitsItsTurn)
{
    const std::string next = "GET /next HTTP/1.1\r\nHost: h\r\n\r\n";
    struct Case
    {
        const char* name;
        std::vector<std::string> parts;
        std::string given;
    };
    const std::string lengthHead = "POST /l HTTP/1.1\r\nContent-Length: 10\r\n\r\n";
    const std::string chunkedHead = "POST /c HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const Case cases[] = {
        { "a length, in pieces", { lengthHead + "hel", "lo", "world" + next }, lengthHead + "helloworld" },
        { "chunks, in pieces", { chunkedHead + "5\r\nhel", "lo\r\n", "0\r\n", "\r\n" + next },
            chunkedHead + "5\r\nhello\r\n0\r\n\r\n" },
        { "no length: no body", { "POST /n HTTP/1.1\r\n\r\n" + next }, "POST /n HTTP/1.1\r\n\r\n" },
    };
    for (const Case& c : cases) {
        EmptyServer server(quickLimits());
        Client client(server.gate);
        for (const std::string& part : c.parts)
            client.send(part);
        EXPECT_EQ(client.receive(2 * strlen(Ok)), std::string(Ok) + Ok) << c.name;
        EXPECT_EQ(server.given(), (std::vector<std::string> { c.given, next })) << c.name;
    }
}

// A client that asks to be told before it sends its body is told by the
// gate, once; the handler never sees the ask, so it does not answer it again.
TEST(ConnectionGateTest, AClientWaitingForWordToSendItsBodyGetsItFromTheGate)
{
    EmptyServer server(quickLimits());
    Client client(server.gate);
    const std::string head = "PUT /o HTTP/1.1\r\nHost: h\r\n";
    client.send(head + "Expect: 100-continue\r\nContent-Length: 2\r\n\r\n");
    const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
    EXPECT_EQ(client.receive(goOn.size()), goOn);
    client.send("ok");
    EXPECT_EQ(client.receive(strlen(Ok)), Ok);
    EXPECT_EQ(server.given(), (std::vector<std::string> { head + "Content-Length: 2\r\n\r\nok" }));
}

// One worker only: clients that send a head, or a body, a byte at a time,
// and one that never reads its answer, must not keep it from anyone else,
// and are cut once they fall behind.
TEST(ConnectionGateTest, SlowSendersAndAClientThatDoesNotReadHoldNoWorker)
{
    EmptyServer server(quickLimits());
    Client slowHead(server.gate);
    Client slowBody(server.gate);
    Client notReading(server.gate);
    notReading.send("GET /big HTTP/1.1\r\nHost: h\r\n\r\n");
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        const std::string head = "GET / HTTP/1.1\r\nX-Slow: ";
        slowBody.offer("POST / HTTP/1.1\r\nContent-Length: 900\r\n\r\n");
        for (size_t i = 0; !done; ++i) {
            slowHead.offer(i < head.size() ? head.substr(i, 1) : "a");
            slowBody.offer("b");
            std::this_thread::sleep_for(20ms);
        }
    });
    ASSERT_TRUE(eventually([&] { return server.served.load() == 1; })) << "the big answer was made";
    for (int i = 0; i < 5; ++i) {
        Client quick(server.gate);
        quick.send(Head);
        EXPECT_EQ(quick.receive(strlen(Ok)), Ok);
    }
    const std::string headRefused = slowHead.receive();
    const std::string bodyRefused = slowBody.receive();
    done = true;
    trickle.join();
    EXPECT_EQ(headRefused.substr(0, 12), "HTTP/1.1 408");
    EXPECT_TRUE(slowHead.closed());
    EXPECT_EQ(bodyRefused.substr(0, 12), "HTTP/1.1 408");
    EXPECT_TRUE(slowBody.closed());
    EXPECT_EQ(server.served.load(), 6) << "neither slow request reached the handler";

    // Cut: what the gate held of the answer is let go, and the reader finds
    // the connection closed before the answer's end.
    EXPECT_TRUE(eventually([&] { return server.gate.budget().held() == 0; }));
    const std::string partial = notReading.receive();
    EXPECT_LT(partial.size(), EmptyServer::BigBody);
    EXPECT_TRUE(notReading.closed());
}

TEST(ConnectionGateTest, AnAnswerTheClientReadsIsWrittenWholeAndTheConnectionGoesOn)
{
    EmptyServer server(quickLimits());
    Client client(server.gate);
    client.send("GET /big HTTP/1.1\r\nHost: h\r\n\r\n");
    const std::string head
        = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(EmptyServer::BigBody) + "\r\n\r\n";
    EXPECT_EQ(
        client.receive(head.size() + EmptyServer::BigBody), head + std::string(EmptyServer::BigBody, 'b'));
    EXPECT_TRUE(eventually([&] { return server.gate.budget().held() == 0; }));
    client.send(Head);
    EXPECT_EQ(client.receive(strlen(Ok)), Ok) << "the connection serves its next request";
}

TEST(ConnectionGateTest, AConnectionThatSendsNothingIsClosedQuietly)
{
    EmptyServer server(quickLimits());
    Client idle(server.gate);
    EXPECT_EQ(idle.receive(), "");
    EXPECT_TRUE(idle.closed());
}

// Bodies are held within the budget: one that finds no room in memory is
// gathered in a file and waits there until a request that holds the
// memory is done.
TEST(ConnectionGateTest, ABodyWaitsForRoomInTheBudget)
{
    ConnectionGate::Limits limits = quickLimits();
    limits.pace = TransferPace { 20s, 10s, 1000 };
    limits.maximumBody = 100'000;
    limits.heldBytes = 100'000;
    limits.workers = 2;
    EmptyServer server(limits);
    Client holding(server.gate);
    holding.send("POST /hold HTTP/1.1\r\nContent-Length: 80000\r\n\r\n" + std::string(80'000, 'h'));
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(server.mutex);
        return server.holding;
    }));
    Client waiting(server.gate);
    waiting.send("POST /wait HTTP/1.1\r\nContent-Length: 30000\r\n\r\n" + std::string(30'000, 'w'));
    // The watcher saw the waiting body before this one arrived.
    Client quick(server.gate);
    quick.send(Head);
    EXPECT_EQ(quick.receive(strlen(Ok)), Ok);
    EXPECT_EQ(server.served.load(), 1) << "the body without room is not served yet";
    EXPECT_LE(server.gate.budget().held(), limits.heldBytes);

    server.release();
    EXPECT_EQ(holding.receive(strlen(Ok)), Ok);
    EXPECT_EQ(waiting.receive(strlen(Ok)), Ok);
    const auto given = server.given();
    ASSERT_EQ(given.size(), 3u);
    EXPECT_TRUE(given[2].starts_with("POST /wait") && given[2].ends_with(std::string(30'000, 'w')));
    EXPECT_TRUE(eventually([&] { return server.gate.budget().held() == 0; }));
}

TEST(ConnectionGateTest, RequestsBreakingTheLimitsAreRefusedBeforeAnyHandler)
{
    std::string manyFields = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 200; ++i)
        manyFields += "X-" + std::to_string(i) + ": v\r\n";
    const std::string chunked = "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* status;
    };
    const Case cases[] = {
        { "too long, no end in sight", "GET / HTTP/1.1\r\nX: " + std::string(64 * 1024, 'a'), "431" },
        { "too many fields", manyFields + "\r\n", "431" },
        { "several ranges", "GET /o HTTP/1.1\r\nRange: bytes=0-,0-,0-\r\n\r\n", "416" },
        { "two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", "400" },
        { "a length beyond the limit", "POST / HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", "413" },
        { "chunks beyond the limit", chunked + "3E8\r\n" + std::string(1000, 'a') + "\r\n1\r\n", "413" },
        { "a chunk size that is no number", chunked + "zz\r\n", "400" },
        { "a chunk without its line end", chunked + "1\r\nab\r\n0\r\n\r\n", "400" },
    };
    EmptyServer server(quickLimits());
    for (const Case& c : cases) {
        Client client(server.gate);
        client.send(c.bytes);
        const std::string reply = client.receive();
        EXPECT_EQ(reply.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.name;
        EXPECT_TRUE(client.closed()) << c.name;
    }
    EXPECT_EQ(server.served.load(), 0);
    EXPECT_EQ(server.gate.budget().held(), 0u);
}

} // namespace
