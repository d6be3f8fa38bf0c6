#include "ConnectionGate.h"

#include "HttpDate.h"
#include "RequestHead.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>

namespace {

// The refusals the gate answers itself, by their status lines.
constexpr auto BadFraming = "400 Bad Request";
constexpr auto Timeout = "408 Request Timeout";
constexpr auto BodyTooLarge = "413 Payload Too Large";
constexpr auto Ranges = "416 Range Not Satisfiable";
constexpr auto TooLarge = "431 Request Header Fields Too Large";
constexpr auto ContinueReply = "HTTP/1.1 100 Continue\r\n\r\n";

// How often deadlines are looked at; a deadline is kept to within this.
constexpr int TickMilliseconds = 100;
// A body is read in pieces of at most this, each counted in the budget
// before it is read.
constexpr std::size_t BodyPiece = 64 * 1024;
// What a connection keeps of its body in memory while it comes in; the
// rest waits in a file until the whole body is there.
constexpr std::size_t BodyInMemory = 128 * 1024;

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

void closeSocket(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

void sendNow(int socket, std::string_view reply)
{
    [[maybe_unused]] const auto sent
        = ::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

} // namespace

ConnectionGate::ConnectionGate(Limits limits, Serve serve)
    : m_limits(limits)
    , m_serve(std::move(serve))
    , m_budget(limits.heldBytes)
    , m_diskBudget(limits.heldOnDisk)
    , m_epoll(::epoll_create1(EPOLL_CLOEXEC))
    , m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , m_peeked(std::max(RequestHead::MaximumBytes + 1, BodyPiece))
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
    std::lock_guard lock(m_mutex);
    if (m_stopping) {
        closeSocket(socket);
        return;
    }
    awaitHead(socket, 0, EPOLL_CTL_ADD);
}

void ConnectionGate::awaitHead(int socket, int served, int operation)
{
    Connection& connection = m_connections[socket];
    connection = Connection {};
    connection.served = served;
    connection.deadline = Clock::now() + m_limits.headTimeout;
    watchFor(socket, EPOLLIN | EPOLLRDHUP, operation);
}

void ConnectionGate::watchFor(int socket, unsigned events, int operation)
{
    // Edge-triggered: the watcher peeks at heads, so a level-triggered socket
    // would be reported again and again until the head is complete.
    epoll_event event {};
    event.events = events | EPOLLET;
    event.data.fd = socket;
    ::epoll_ctl(m_epoll, operation, socket, &event);
}

void ConnectionGate::stop()
{
    // A second caller (the destructor after a signal's stop) waits for the first.
    std::call_once(m_stopped, [this] { shutDown(); });
}

void ConnectionGate::shutDown()
{
    m_stopping = true;
    wake();
    m_watcher.join();
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [socket, connection] : m_connections) {
            m_budget.giveBack(connection.held);
            closeSocket(socket);
        }
        m_connections.clear();
        m_waitingForRoom.clear();
    }
    m_workers->shutdown();
}

void ConnectionGate::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
}

void ConnectionGate::watch()
{
    std::array<epoll_event, 64> events;
    auto nextTick = Clock::now();
    while (!m_stopping) {
        const int count = ::epoll_wait(m_epoll, events.data(), int(events.size()), TickMilliseconds);
        for (int i = 0; i < count; ++i) {
            const int socket = events[size_t(i)].data.fd;
            if (socket != m_wake) {
                onEvent(socket);
                continue;
            }
            std::uint64_t wakes = 0;
            [[maybe_unused]] const auto read = ::read(m_wake, &wakes, sizeof wakes);
        }
        resumeWaitingForRoom();
        const auto now = Clock::now();
        if (now >= nextTick) {
            expire(now);
            nextTick = now + std::chrono::milliseconds(TickMilliseconds);
        }
    }
}

void ConnectionGate::onEvent(int socket)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_connections.find(socket);
    if (found == m_connections.end())
        return;
    Connection& connection = found->second;
    switch (connection.phase) {
    case Phase::Head:
        readHead(socket, connection);
        return;
    case Phase::Body:
        if (!connection.waitingForRoom)
            readBody(socket, connection);
        return;
    case Phase::Answer:
        sendAnswer(socket, connection);
        return;
    case Phase::Draining:
        drain(socket);
        return;
    }
}

void ConnectionGate::readHead(int socket, Connection& connection)
{
    const ssize_t got = ::recv(socket, m_peeked.data(), m_peeked.size(), MSG_PEEK | MSG_DONTWAIT);
    if (got == 0 || (got < 0 && !wouldBlock())) {
        forget(socket);
        return;
    }
    if (got < 0)
        return;
    connection.sentBytes = true;
    const RequestHead head = RequestHead::inspect(std::string_view(m_peeked.data(), size_t(got)));
    switch (head.verdict) {
    case RequestHead::Verdict::Incomplete:
        return;
    case RequestHead::Verdict::TooLarge:
        refuse(socket, connection, TooLarge);
        return;
    case RequestHead::Verdict::MultipleRanges:
        refuse(socket, connection, Ranges);
        return;
    case RequestHead::Verdict::BadFraming:
        refuse(socket, connection, BadFraming);
        return;
    case RequestHead::Verdict::Complete:
        break;
    }
    if (head.body == RequestHead::Body::Length && head.bodyLength > m_limits.maximumBody) {
        refuse(socket, connection, BodyTooLarge);
        return;
    }
    beginBody(socket, connection, head);
}

void ConnectionGate::beginBody(int socket, Connection& connection, const RequestHead& head)
{
    // The head leaves the socket now: the peek saw all of it there.
    connection.request.resize(head.length);
    if (::recv(socket, connection.request.data(), head.length, MSG_DONTWAIT) != ssize_t(head.length)) {
        forget(socket);
        return;
    }
    if (head.expectsContinue()) {
        // The client waits for word before it sends its body. The word goes
        // out from here, and the handlers never see the ask: they would send
        // it again, after the body.
        connection.request.erase(head.expectAt, head.expectLength);
        if (head.hasBody())
            sendNow(socket, ContinueReply);
    }
    connection.phase = Phase::Body;
    if (head.body == RequestHead::Body::Chunked)
        connection.chunked.emplace(m_limits.maximumBody);
    else
        connection.bodyLeft = head.body == RequestHead::Body::Length ? head.bodyLength : 0;
    // Room for a body of known length is made once, not doubled as it comes
    // (which held three times a large body while it moved).
    connection.request.reserve(head.length + connection.bodyLeft);
    connection.progress.emplace(m_limits.pace, Clock::now(),
        connection.chunked ? std::numeric_limits<std::uint64_t>::max() : connection.bodyLeft);
    readBody(socket, connection);
}

bool ConnectionGate::bodyComplete(const Connection& connection) const
{
    return connection.chunked ? connection.chunked->state() == ChunkedBody::State::Complete
                              : connection.bodyLeft == 0;
}

void ConnectionGate::readBody(int socket, Connection& connection)
{
    while (!bodyComplete(connection)) {
        if (!readBodyBytes(socket, connection))
            return;
    }
    dispatch(socket, connection);
}

// One piece of the body, as far as it has come; false when reading stops
// here: nothing more has come, there is no room for it, or the connection
// was refused or is gone. A connection keeps the start of its body in
// memory and the rest in a file, so that bodies that never end hold little
// of the memory that others' requests need; past the room on disk too it
// waits.
bool ConnectionGate::readBodyBytes(int socket, Connection& connection)
{
    const std::size_t piece = connection.chunked
        ? m_peeked.size()
        : std::size_t(std::min<std::uint64_t>(connection.bodyLeft, BodyPiece));
    const bool toDisk = connection.bodyFile
        || ((connection.held >= BodyInMemory || !m_budget.hasRoomFor(piece)) && openBodyFile(connection));
    if (toDisk ? !m_diskBudget.hasRoomFor(piece) : !m_budget.take(piece)) {
        connection.waitingForRoom = true;
        m_waitingForRoom.push_back(socket);
        return false;
    }
    std::string& request = connection.request;
    const std::size_t before = request.size();
    char* target = m_peeked.data();
    if (!toDisk) {
        request.resize(before + piece);
        target = request.data() + before;
    }
    const ssize_t got = receiveBody(socket, connection, target, piece);
    const int error = errno;
    const std::size_t taken = size_t(std::max<ssize_t>(got, 0));
    if (!toDisk) {
        request.resize(before + taken);
        m_budget.giveBack(piece - taken);
        connection.held += taken;
    } else if (taken > 0 && !connection.bodyFile->append(target, taken)) {
        forget(socket);
        return false;
    }
    connection.progress->moved(taken);
    const auto chunks = connection.chunked ? connection.chunked->state() : ChunkedBody::State::Incomplete;
    if (chunks == ChunkedBody::State::Malformed || chunks == ChunkedBody::State::TooLarge) {
        refuse(socket, connection, chunks == ChunkedBody::State::TooLarge ? BodyTooLarge : BadFraming);
        return false;
    }
    if (got > 0)
        return true;
    errno = error;
    if (got == 0 || !wouldBlock())
        forget(socket);
    return false;
}

// Up to `piece` bytes of the body into `target`; of a chunked body only
// those up to its end, so that a request that follows on the connection
// stays on the socket.
ssize_t ConnectionGate::receiveBody(int socket, Connection& connection, char* target, std::size_t piece)
{
    if (!connection.chunked) {
        const ssize_t got = ::recv(socket, target, piece, MSG_DONTWAIT);
        connection.bodyLeft -= std::uint64_t(std::max<ssize_t>(got, 0));
        return got;
    }
    const ssize_t got = ::recv(socket, m_peeked.data(), piece, MSG_PEEK | MSG_DONTWAIT);
    if (got <= 0)
        return got;
    const std::size_t used = connection.chunked->scan(std::string_view(m_peeked.data(), size_t(got)));
    return used == 0 ? 0 : ::recv(socket, target, used, MSG_DONTWAIT);
}

// False when no file can be made: the body then stays in memory.
bool ConnectionGate::openBodyFile(Connection& connection)
{
    auto file = std::make_unique<SpillFile>(m_diskBudget);
    if (!file->isOpen())
        return false;
    connection.bodyFile = std::move(file);
    return true;
}

void ConnectionGate::resumeWaitingForRoom()
{
    std::lock_guard lock(m_mutex);
    // Each waiting connection once a pass: one that still finds no room
    // waits again behind the others.
    for (std::size_t turns = m_waitingForRoom.size(); turns > 0 && !m_waitingForRoom.empty(); --turns) {
        if (!m_budget.hasRoomFor(BodyPiece) && !m_diskBudget.hasRoomFor(BodyPiece))
            return;
        const int socket = m_waitingForRoom.front();
        m_waitingForRoom.pop_front();
        const auto found = m_connections.find(socket);
        if (found == m_connections.end() || !found->second.waitingForRoom)
            continue;
        found->second.waitingForRoom = false;
        readBody(socket, found->second);
    }
}

void ConnectionGate::dispatch(int socket, Connection& connection)
{
    if (connection.bodyFile) {
        // The body comes back into memory for its handler once there is room.
        const std::size_t onDisk = connection.bodyFile->left();
        if (!m_budget.take(onDisk)) {
            connection.waitingForRoom = true;
            m_waitingForRoom.push_back(socket);
            return;
        }
        if (!connection.bodyFile->readInto(connection.request)) {
            m_budget.giveBack(onDisk);
            forget(socket);
            return;
        }
        connection.held += onDisk;
        connection.bodyFile.reset();
    }
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, socket, nullptr);
    const int served = connection.served;
    const std::size_t held = connection.held;
    std::string request = std::move(connection.request);
    m_connections.erase(socket);
    m_workers->enqueue([this, socket, served, held, request = std::move(request)]() mutable {
        const bool last = served + 1 >= m_limits.requestsPerConnection || m_stopping;
        Answer answer = m_serve(socket, std::move(request), last);
        finish(socket, served + 1, held, std::move(answer), last);
    });
}

void ConnectionGate::finish(int socket, int served, std::size_t held, Answer answer, bool last)
{
    std::lock_guard lock(m_mutex);
    m_budget.giveBack(held);
    if (!m_waitingForRoom.empty())
        wake();
    if (m_stopping) {
        m_budget.giveBack(answer.unsent.size());
        closeSocket(socket);
        return;
    }
    const bool close = answer.after == After::Close || last;
    if (answer.unsent.empty() && !answer.spilled) {
        if (close)
            closeSocket(socket);
        else
            awaitHead(socket, served, EPOLL_CTL_ADD);
        return;
    }
    Connection& connection = m_connections[socket];
    connection = Connection {};
    connection.phase = Phase::Answer;
    connection.served = served;
    connection.closeAfterAnswer = close;
    connection.held = answer.unsent.size();
    connection.progress.emplace(
        m_limits.pace, Clock::now(), connection.held + (answer.spilled ? answer.spilled->left() : 0));
    connection.answer = std::move(answer.unsent);
    connection.answerFile = std::move(answer.spilled);
    watchFor(socket, EPOLLOUT, EPOLL_CTL_ADD);
}

void ConnectionGate::sendAnswer(int socket, Connection& connection)
{
    while (connection.answerSent < connection.answer.size()) {
        const ssize_t sent = ::send(socket, connection.answer.data() + connection.answerSent,
            connection.answer.size() - connection.answerSent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (sent <= 0) {
            forget(socket);
            return;
        }
        connection.answerSent += size_t(sent);
        connection.held -= size_t(sent);
        m_budget.giveBack(size_t(sent));
        connection.progress->moved(size_t(sent));
    }
    while (connection.answerFile && connection.answerFile->left() > 0) {
        const ssize_t sent = connection.answerFile->sendTo(socket);
        if (sent < 0) {
            forget(socket);
            return;
        }
        if (sent == 0)
            return;
        connection.progress->moved(size_t(sent));
    }
    if (connection.closeAfterAnswer)
        forget(socket);
    else
        awaitHead(socket, connection.served, EPOLL_CTL_MOD);
}

void ConnectionGate::expire(Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    std::vector<int> overdue;
    for (auto& [socket, connection] : m_connections) {
        const bool due
            = connection.progress ? connection.progress->fellBehind(now) : connection.deadline <= now;
        if (due)
            overdue.push_back(socket);
    }
    for (const int socket : overdue) {
        Connection& connection = m_connections.at(socket);
        switch (connection.phase) {
        case Phase::Head:
            // A connection that never began a request is closed quietly:
            // that is how an idle kept-alive connection ends.
            if (connection.sentBytes)
                refuse(socket, connection, Timeout);
            else
                forget(socket);
            break;
        case Phase::Body:
            refuse(socket, connection, Timeout);
            break;
        case Phase::Answer:
        case Phase::Draining:
            forget(socket);
            break;
        }
    }
}

void ConnectionGate::refuse(int socket, Connection& connection, const char* status)
{
    m_budget.giveBack(connection.held);
    connection.held = 0;
    connection.request = {};
    connection.bodyFile.reset();
    connection.chunked.reset();
    connection.progress.reset();
    connection.waitingForRoom = false;
    connection.phase = Phase::Draining;
    connection.deadline = Clock::now() + m_limits.lingerTimeout;
    sendNow(socket,
        std::string("HTTP/1.1 ") + status + "\r\n" + HttpDate::fieldLine()
            + "Connection: close\r\nContent-Length: 0\r\n\r\n");
    ::shutdown(socket, SHUT_WR);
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
    if (const auto found = m_connections.find(socket); found != m_connections.end()) {
        m_budget.giveBack(found->second.held);
        m_connections.erase(found);
    }
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, socket, nullptr);
    ::close(socket);
}
