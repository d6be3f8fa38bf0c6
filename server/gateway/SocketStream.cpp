#include "SocketStream.h"

#include "ByteBudget.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace {

void addressOf(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// Where the proxy reaches the gateway from: it runs on this machine and
// connects from the loopback address (the gateway listens there alone).
constexpr std::string_view ProxyAddress = "127.0.0.1";

// The address in the head's "X-Real-IP" field, in its written form, or none
// when the field is missing, repeated or not an address.
std::optional<std::string> namedClient(std::string_view request)
{
    const std::size_t headEnd = request.find("\r\n\r\n");
    std::string_view head = request.substr(0, headEnd);
    std::optional<std::string> named;
    constexpr std::string_view Field = "x-real-ip:";
    for (std::size_t lineStart = head.find("\r\n"); lineStart != std::string_view::npos;) {
        lineStart += 2;
        const std::size_t lineEnd = head.find("\r\n", lineStart);
        const std::string_view line = head.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd;
        if (line.size() < Field.size()
            || !std::equal(Field.begin(), Field.end(), line.begin(), [](char field, char given) {
                   return field == std::tolower(static_cast<unsigned char>(given));
               }))
            continue;
        if (named)
            return std::nullopt;
        std::string value(line.substr(Field.size()));
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        unsigned char bytes[sizeof(in6_addr)] = {};
        char text[INET6_ADDRSTRLEN] = {};
        const int family = value.find(':') == std::string::npos ? AF_INET : AF_INET6;
        if (inet_pton(family, value.c_str(), bytes) != 1 || !inet_ntop(family, bytes, text, sizeof text))
            return std::nullopt;
        named = text;
    }
    return named;
}

// As much as the socket takes without waiting; -1 when the connection is gone.
ssize_t sendNow(int socket, const char* data, size_t size)
{
    for (;;) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            return sent;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

bool waitForWritable(int socket, std::chrono::milliseconds timeout)
{
    pollfd descriptor { socket, POLLOUT, 0 };
    for (;;) {
        const int ready = ::poll(&descriptor, 1, int(timeout.count()));
        if (ready >= 0)
            return ready > 0 && (descriptor.revents & (POLLOUT | POLLHUP | POLLERR));
        if (errno != EINTR)
            return false;
    }
}

} // namespace

SocketStream::SocketStream(int socket, std::string request, ByteBudget& budget, ByteBudget& diskBudget,
    std::chrono::milliseconds writeTimeout, bool behindProxy)
    : m_socket(socket)
    , m_request(std::move(request))
    , m_namedClient(behindProxy ? namedClient(m_request) : std::nullopt)
    , m_budget(budget)
    , m_writeTimeout(writeTimeout)
    , m_diskBudget(diskBudget)
    , m_behindProxy(behindProxy)
{ }

SocketStream::~SocketStream()
{
    m_budget.giveBack(m_unsent.size());
}

bool SocketStream::is_readable() const
{
    return m_read < m_request.size();
}

bool SocketStream::is_writable() const
{
    return true;
}

ssize_t SocketStream::read(char* buffer, size_t size)
{
    const size_t count = std::min(size, m_request.size() - m_read);
    std::memcpy(buffer, m_request.data() + m_read, count);
    m_read += count;
    if (m_read == m_request.size()) {
        std::string().swap(m_request);
        m_read = 0;
    }
    return ssize_t(count);
}

ssize_t SocketStream::write(const char* data, size_t size)
{
    const auto whole = ssize_t(size);
    m_written += size;
    if (m_unsent.empty() && !m_spilled && !m_writesHere) {
        const ssize_t sent = sendNow(m_socket, data, size);
        if (sent < 0)
            return -1;
        data += sent;
        size -= size_t(sent);
        if (size == 0)
            return whole;
    }
    if (!m_writesHere && !m_spilled && m_budget.take(size)) {
        m_unsent.append(data, size);
        return whole;
    }
    if (!m_writesHere && spill(data, size))
        return whole;
    // Once in a file the answer goes on there: what does not fit cuts it.
    if (m_spilled)
        return -1;
    m_writesHere = true;
    const std::string kept = takeUnsent();
    m_budget.giveBack(kept.size());
    return sendWaiting(kept.data(), kept.size()) && sendWaiting(data, size) ? whole : -1;
}

bool SocketStream::sendWaiting(const char* data, size_t size)
{
    while (size > 0) {
        if (!waitForWritable(m_socket, m_writeTimeout))
            return false;
        const ssize_t sent = sendNow(m_socket, data, size);
        if (sent < 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

bool SocketStream::spill(const char* data, size_t size)
{
    if (!m_spilled) {
        auto file = std::make_unique<SpillFile>(m_diskBudget);
        if (!file->isOpen() || !file->append(data, size))
            return false;
        m_spilled = std::move(file);
        return true;
    }
    return m_spilled->append(data, size);
}

std::string SocketStream::takeUnsent()
{
    return std::exchange(m_unsent, {});
}

std::unique_ptr<SpillFile> SocketStream::takeSpilled()
{
    return std::move(m_spilled);
}

void SocketStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
    if (m_behindProxy && ip == ProxyAddress && m_namedClient)
        ip = *m_namedClient;
}

void SocketStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}
