#pragma once

#include "ByteBudget.h"
#include "ChunkedBody.h"
#include "SpillFile.h"
#include "TransferPace.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct RequestHead;

// Keeps connections away from the request handlers until a whole request,
// head and body, has been read, and takes over the part of an answer its
// client does not read at once, so clients that send or read slowly (or not
// at all) hold no handler thread: one thread watches every connection, reads
// requests and writes answers as the sockets allow, and hands a complete
// request to a pool of workers. What it holds for clients stays within a
// budget in memory (of a body, only its start while it comes in) and one on
// disk (SpillFile), so that unfinished bodies and unread answers leave room
// for others' requests. A head must arrive in full within a time
// limit and within the size limits of RequestHead, framed so that its body's
// end is beyond doubt; a body and an answer must keep to the TransferPace.
// A request that breaks a rule is answered (400, 408, 413, 416, 431) and
// closed without reaching a handler; an answer that is not taken is cut.
class ConnectionGate
{
public:
    struct Limits
    {
        // From a connection's arrival, or the end of its previous request, to
        // the last byte of its next head.
        std::chrono::milliseconds headTimeout { 10'000 };
        // For a body after its head, and for an answer once its worker is done.
        TransferPace pace;
        // How long a refused connection is drained before it is closed, so
        // that the refusal reaches a client that is still sending.
        std::chrono::milliseconds lingerTimeout { 2'000 };
        // Above the largest bucket limit, so an oversized upload gets the
        // bucket's own refusal, and far below what would exhaust memory.
        std::uint64_t maximumBody = 64u * 1024 * 1024;
        // Bodies and unread answers held in memory at once; past it bodies
        // and answers go on in files.
        std::size_t heldBytes = std::size_t(1) << 30;
        // Bodies and unread answers held in files at once; past it too
        // bodies wait for room and answers are written by their workers.
        std::size_t heldOnDisk = std::size_t(4) << 30;
        std::size_t workers = 48;
        int requestsPerConnection = 100;
    };

    enum class After { KeepOpen, Close };
    struct Answer
    {
        After after = After::Close;
        // What the socket did not take of the answer yet, for the gate to
        // write: the bytes in memory, counted in budget(), then those in a
        // file, counted in diskBudget().
        std::string unsent;
        std::unique_ptr<SpillFile> spilled;
    };
    // Runs on a worker: serves one request, given whole (head and body).
    // `last` asks to close the connection after it.
    using Serve = std::function<Answer(int socket, std::string request, bool last)>;

    ConnectionGate(Limits limits, Serve serve);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Takes the socket of an accepted connection over.
    void admit(int socket);
    // Closes every connection it watches and waits for requests being served.
    void stop();

    ByteBudget& budget() { return m_budget; }
    ByteBudget& diskBudget() { return m_diskBudget; }
    const Limits& limits() const { return m_limits; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Head, Body, Answer, Draining };
    struct Connection
    {
        Phase phase = Phase::Head;
        int served = 0;
        Clock::time_point deadline; // of the head, or of draining
        bool sentBytes = false; // of the head: an idle connection is closed quietly
        std::string request; // the head and as much of the body as came
        std::uint64_t bodyLeft = 0; // of a body of known length
        std::optional<ChunkedBody> chunked;
        std::unique_ptr<SpillFile> bodyFile; // the body's rest, after what `request` holds
        std::string answer;
        std::size_t answerSent = 0;
        std::unique_ptr<SpillFile> answerFile; // the answer's rest, after `answer`
        bool closeAfterAnswer = false;
        std::optional<TransferProgress> progress; // of the body or the answer
        std::size_t held = 0; // bytes counted in the budget for it
        bool waitingForRoom = false;
    };

    void shutDown();
    void watch();
    void wake();
    void awaitHead(int socket, int served, int operation);
    void onEvent(int socket);
    void readHead(int socket, Connection& connection);
    void beginBody(int socket, Connection& connection, const RequestHead& head);
    void readBody(int socket, Connection& connection);
    bool readBodyBytes(int socket, Connection& connection);
    ssize_t receiveBody(int socket, Connection& connection, char* target, std::size_t piece);
    bool openBodyFile(Connection& connection);
    bool bodyComplete(const Connection& connection) const;
    void resumeWaitingForRoom();
    void dispatch(int socket, Connection& connection);
    void finish(int socket, int served, std::size_t held, Answer answer, bool last);
    void sendAnswer(int socket, Connection& connection);
    void expire(Clock::time_point now);
    void refuse(int socket, Connection& connection, const char* status);
    void drain(int socket);
    void forget(int socket);
    void watchFor(int socket, unsigned events, int operation);

    const Limits m_limits;
    const Serve m_serve;
    ByteBudget m_budget;
    ByteBudget m_diskBudget;
    int m_epoll = -1;
    int m_wake = -1;
    std::atomic<bool> m_stopping = false;
    std::once_flag m_stopped;
    std::mutex m_mutex;
    std::unordered_map<int, Connection> m_connections;
    std::deque<int> m_waitingForRoom; // bodies that stopped for room in the budget, in turn
    std::vector<char> m_peeked; // the watcher's view of the bytes waiting on a socket
    std::unique_ptr<httplib::ThreadPool> m_workers;
    std::thread m_watcher;
};
