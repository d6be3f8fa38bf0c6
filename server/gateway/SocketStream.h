#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

// One request's reading and writing on a connection whose request head is
// already waiting in the socket. The head is taken in one read of exactly
// its length; everything after it is read only as the request asks for it,
// so a request that follows on the same connection stays in the socket.
class SocketStream : public httplib::Stream
{
public:
    SocketStream(int socket, std::size_t headLength, std::chrono::milliseconds readTimeout,
        std::chrono::milliseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* buffer, size_t size) override;
    ssize_t write(const char* data, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_socket; }

private:
    bool waitFor(short events, std::chrono::milliseconds timeout) const;

    int m_socket;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_writeTimeout;
    std::string m_head;
    std::size_t m_headLength;
    std::size_t m_headRead = 0;
};
