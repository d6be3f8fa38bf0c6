#include "SocketStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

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

} // namespace

SocketStream::SocketStream(int socket, std::size_t headLength, std::chrono::milliseconds readTimeout,
    std::chrono::milliseconds writeTimeout)
    : m_socket(socket)
    , m_readTimeout(readTimeout)
    , m_writeTimeout(writeTimeout)
    , m_headLength(headLength)
{ }

bool SocketStream::waitFor(short events, std::chrono::milliseconds timeout) const
{
    pollfd descriptor { m_socket, events, 0 };
    for (;;) {
        const int ready = ::poll(&descriptor, 1, int(timeout.count()));
        if (ready >= 0)
            return ready > 0 && (descriptor.revents & (events | POLLHUP | POLLERR));
        if (errno != EINTR)
            return false;
    }
}

bool SocketStream::is_readable() const
{
    return m_headRead < m_head.size() || waitFor(POLLIN, m_readTimeout);
}

bool SocketStream::is_writable() const
{
    return waitFor(POLLOUT, m_writeTimeout);
}

ssize_t SocketStream::read(char* buffer, size_t size)
{
    // The gate saw the whole head waiting, so this read does not block.
    while (m_head.size() < m_headLength) {
        char chunk[4096];
        const ssize_t got = ::recv(m_socket, chunk, std::min(sizeof chunk, m_headLength - m_head.size()), 0);
        if (got > 0)
            m_head.append(chunk, size_t(got));
        else if (got == 0 || errno != EINTR)
            return -1;
    }
    if (m_headRead < m_head.size()) {
        const size_t count = std::min(size, m_head.size() - m_headRead);
        std::memcpy(buffer, m_head.data() + m_headRead, count);
        m_headRead += count;
        return ssize_t(count);
    }
    if (!waitFor(POLLIN, m_readTimeout))
        return -1;
    for (;;) {
        const ssize_t got = ::recv(m_socket, buffer, size, 0);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

ssize_t SocketStream::write(const char* data, size_t size)
{
    if (!is_writable())
        return -1;
    for (;;) {
        const ssize_t sent = ::send(m_socket, data, size, MSG_NOSIGNAL);
        if (sent >= 0 || errno != EINTR)
            return sent;
    }
}

void SocketStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void SocketStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}
