#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

// Keeps connections away from the request handlers until a whole request
// head is waiting in the socket, so clients that send slowly (or not at all)
// hold no handler thread: one thread watches every waiting connection and
// hands a ready one to a pool of workers. A head must arrive in full within
// a time limit and within the size limits of RequestHead; what breaks a rule
// is answered (408, 431, 416) and closed without reaching a handler.
class ConnectionGate
{
public:
    struct Limits
    {
        // From a connection's arrival, or the end of its previous request, to
        // the last byte of its next head.
        std::chrono::milliseconds headTimeout { 10'000 };
        // How long a refused connection is drained before it is closed, so
        // that the refusal reaches a client that is still sending.
        std::chrono::milliseconds lingerTimeout { 2'000 };
        std::size_t workers = 48;
        int requestsPerConnection = 100;
    };

    enum class After { KeepOpen, Close };
    // Runs on a worker: serves the one request whose head (`headLength`
    // bytes) waits in the socket. `last` asks to close the connection after it.
    using Serve = std::function<After(int socket, std::size_t headLength, bool last)>;

    ConnectionGate(Limits limits, Serve serve);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Takes the socket of an accepted connection over.
    void admit(int socket);
    // Closes every waiting connection and waits for requests being served.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting
    {
        Clock::time_point deadline;
        int served = 0;
        bool sentBytes = false;
        bool draining = false;
    };

    void shutDown();
    void watch();
    void wait(int socket, int served);
    void onReadable(int socket);
    void expire(Clock::time_point now);
    void refuse(int socket, Waiting& waiting, const char* reply);
    void drain(int socket);
    void dispatch(int socket, int served, std::size_t headLength);
    void forget(int socket);

    const Limits m_limits;
    const Serve m_serve;
    int m_epoll = -1;
    int m_wake = -1;
    std::atomic<bool> m_stopping = false;
    std::once_flag m_stopped;
    std::mutex m_mutex;
    std::unordered_map<int, Waiting> m_waiting;
    std::vector<char> m_peeked; // the watcher's view of the bytes waiting on a socket
    std::unique_ptr<httplib::ThreadPool> m_workers;
    std::thread m_watcher;
};
