#include "server/gateway/ConnectionGate.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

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

    void send(std::string_view bytes)
    {
        EXPECT_EQ(::send(m_socket, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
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
            const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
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

// A server that answers every request with an empty 200 and counts them.
struct EmptyServer
{
    explicit EmptyServer(ConnectionGate::Limits limits)
        : gate(limits, [this](int socket, size_t headLength, bool last) {
            std::string head(headLength, '\0');
            EXPECT_EQ(::recv(socket, head.data(), headLength, MSG_WAITALL), ssize_t(headLength));
            heads.fetch_add(1);
            lastSeen = last;
            ::send(socket, Ok, strlen(Ok), MSG_NOSIGNAL);
            return ConnectionGate::After::KeepOpen;
        })
    { }

    std::atomic<int> heads = 0;
    std::atomic<bool> lastSeen = false;
    ConnectionGate gate;
};

ConnectionGate::Limits quickLimits()
{
    ConnectionGate::Limits limits;
    limits.headTimeout = 300ms;
    limits.lingerTimeout = 300ms;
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
        EXPECT_EQ(server.heads.load(), request);
        EXPECT_EQ(server.lastSeen.load(), request == 3);
    }
    EXPECT_EQ(client.receive(), "");
    EXPECT_TRUE(client.closed());
}

// One worker only: a client that sends its head a byte at a time must not
// keep it from anyone else, and is timed out.
TEST(ConnectionGateTest, SlowHeadsAreTimedOutWhileOthersAreServed)
{
    EmptyServer server(quickLimits());
    Client slow(server.gate);
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        const std::string head = "GET / HTTP/1.1\r\nX-Slow: ";
        for (size_t i = 0; !done; ++i) {
            slow.send(i < head.size() ? head.substr(i, 1) : "a");
            std::this_thread::sleep_for(20ms);
        }
    });
    for (int i = 0; i < 5; ++i) {
        Client quick(server.gate);
        quick.send(Head);
        EXPECT_EQ(quick.receive(strlen(Ok)), Ok);
    }
    const std::string refused = slow.receive();
    done = true;
    trickle.join();
    EXPECT_EQ(refused.substr(0, 12), "HTTP/1.1 408");
    EXPECT_TRUE(slow.closed());
    EXPECT_EQ(server.heads.load(), 5);
}

TEST(ConnectionGateTest, AConnectionThatSendsNothingIsClosedQuietly)
{
    EmptyServer server(quickLimits());
    Client idle(server.gate);
    EXPECT_EQ(idle.receive(), "");
    EXPECT_TRUE(idle.closed());
}

TEST(ConnectionGateTest, HeadsBreakingTheLimitsAreRefusedBeforeAnyHandler)
{
    std::string manyFields = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 200; ++i)
        manyFields += "X-" + std::to_string(i) + ": v\r\n";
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
    };
    EmptyServer server(quickLimits());
    for (const Case& c : cases) {
        Client client(server.gate);
        client.send(c.bytes);
        const std::string reply = client.receive();
        EXPECT_EQ(reply.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.name;
        EXPECT_TRUE(client.closed()) << c.name;
    }
    EXPECT_EQ(server.heads.load(), 0);
}

} // namespace
