#include "ConnectionGate.h"

#include "RequestHead.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr auto TimeoutReply
    = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr auto TooLargeReply
    = "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr auto RangesReply
    = "HTTP/1.1 416 Range Not Satisfiable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// How often deadlines are looked at; a deadline is kept to within this.
constexpr int TickMilliseconds = 100;

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

void closeSocket(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

} // namespace

ConnectionGate::ConnectionGate(Limits limits, Serve serve)
    : m_limits(limits)
    , m_serve(std::move(serve))
    , m_epoll(::epoll_create1(EPOLL_CLOEXEC))
    , m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , m_peeked(RequestHead::MaximumBytes + 1)
    , m_workers(std::make_unique<httplib::ThreadPool>(limits.workers))
{
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = m_wake;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event);
    m_watcher = std::thread([this] { watch(); });
}

ConnectionGate::~ConnectionGate()
{
    stop();
    ::close(m_wake);
    ::close(m_epoll);
}

void ConnectionGate::admit(int socket)
{
    // Replies go out in two writes (head, body): without this each waits
    // for the client's delayed acknowledgement.
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    wait(socket, 0);
}

void ConnectionGate::wait(int socket, int served)
{
    std::lock_guard lock(m_mutex);
    if (m_stopping) {
        closeSocket(socket);
        return;
    }
    m_waiting[socket] = Waiting { Clock::now() + m_limits.headTimeout, served, false, false };
    // Edge-triggered: the watcher only peeks, so a level-triggered socket
    // would be reported again and again until the head is complete.
    epoll_event event {};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = socket;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, socket, &event);
}

void ConnectionGate::stop()
{
    // A second caller (the destructor after a signal's stop) waits for the first.
    std::call_once(m_stopped, [this] { shutDown(); });
}

void ConnectionGate::shutDown()
{
    m_stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
    m_watcher.join();
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [socket, waiting] : m_waiting)
            closeSocket(socket);
        m_waiting.clear();
    }
    m_workers->shutdown();
}

void ConnectionGate::watch()
{
    std::array<epoll_event, 64> events;
    auto nextTick = Clock::now();
    while (!m_stopping) {
        const int count = ::epoll_wait(m_epoll, events.data(), int(events.size()), TickMilliseconds);
        for (int i = 0; i < count; ++i) {
            if (events[size_t(i)].data.fd != m_wake)
                onReadable(events[size_t(i)].data.fd);
        }
        const auto now = Clock::now();
        if (now >= nextTick) {
            expire(now);
            nextTick = now + std::chrono::milliseconds(TickMilliseconds);
        }
    }
}

void ConnectionGate::onReadable(int socket)
{
    std::unique_lock lock(m_mutex);
    const auto found = m_waiting.find(socket);
    if (found == m_waiting.end())
        return;
    Waiting& waiting = found->second;
    if (waiting.draining) {
        drain(socket);
        return;
    }
    const ssize_t got = ::recv(socket, m_peeked.data(), m_peeked.size(), MSG_PEEK | MSG_DONTWAIT);
    if (got == 0 || (got < 0 && !wouldBlock())) {
        forget(socket);
        return;
    }
    if (got < 0)
        return;
    waiting.sentBytes = true;
    const RequestHead head = RequestHead::inspect(std::string_view(m_peeked.data(), size_t(got)));
    switch (head.verdict) {
    case RequestHead::Verdict::Incomplete:
        return;
    case RequestHead::Verdict::TooLarge:
        refuse(socket, waiting, TooLargeReply);
        return;
    case RequestHead::Verdict::MultipleRanges:
        refuse(socket, waiting, RangesReply);
        return;
    case RequestHead::Verdict::Complete:
        break;
    }
    const int served = waiting.served;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, socket, nullptr);
    m_waiting.erase(found);
    lock.unlock();
    dispatch(socket, served, head.length);
}

void ConnectionGate::dispatch(int socket, int served, std::size_t headLength)
{
    m_workers->enqueue([this, socket, served, headLength] {
        const bool last = served + 1 >= m_limits.requestsPerConnection || m_stopping;
        if (m_serve(socket, headLength, last) == After::KeepOpen && !last)
            wait(socket, served + 1);
        else
            closeSocket(socket);
    });
}

void ConnectionGate::expire(Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    std::vector<int> overdue;
    for (const auto& [socket, waiting] : m_waiting) {
        if (waiting.deadline <= now)
            overdue.push_back(socket);
    }
    for (const int socket : overdue) {
        Waiting& waiting = m_waiting[socket];
        // A connection that never began a request is closed quietly: that
        // is how an idle kept-alive connection ends.
        if (waiting.draining || !waiting.sentBytes)
            forget(socket);
        else
            refuse(socket, waiting, TimeoutReply);
    }
}

void ConnectionGate::refuse(int socket, Waiting& waiting, const char* reply)
{
    [[maybe_unused]] const auto sent = ::send(socket, reply, std::strlen(reply), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(socket, SHUT_WR);
    waiting.draining = true;
    waiting.deadline = Clock::now() + m_limits.lingerTimeout;
    drain(socket);
}

void ConnectionGate::drain(int socket)
{
    // Closing with unread bytes would reset the connection, and the client
    // could lose the refusal before reading it.
    ssize_t got = 0;
    while ((got = ::recv(socket, m_peeked.data(), m_peeked.size(), MSG_DONTWAIT)) > 0) { }
    if (got == 0 || !wouldBlock())
        forget(socket);
}

void ConnectionGate::forget(int socket)
{
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, socket, nullptr);
    m_waiting.erase(socket);
    ::close(socket);
}
