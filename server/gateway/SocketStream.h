#pragma once

#include "SpillFile.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class ByteBudget;

// One request's reading and writing on a worker, once the connection gate
// has gathered the whole request. Reads come from those bytes alone, so no
// client can keep a worker waiting for its body. Writes go to the socket as
// far as it takes them at once; the rest is kept for the gate's writer, in
// memory within the gate's budget of held bytes, past it in an SpillFile
// within the budget of bytes on disk. Past both the rest is written here,
// each wait for the socket within the write timeout.
// Behind the proxy, the client a request comes from is the one the proxy
// names ("X-Real-IP"), believed of the proxy's own address alone.
class SocketStream : public httplib::Stream
{
public:
    SocketStream(int socket, std::string request, ByteBudget& budget, ByteBudget& diskBudget,
        std::chrono::milliseconds writeTimeout, bool behindProxy);
    ~SocketStream() override;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* buffer, size_t size) override;
    ssize_t write(const char* data, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_socket; }

    // What the socket has not taken of the answer, with its room in the
    // budget: the bytes held in memory, then those in a file (none when
    // it fitted the memory).
    std::string takeUnsent();
    // Of the answer, sent or kept.
    std::size_t written() const { return m_written; }
    std::unique_ptr<SpillFile> takeSpilled();

private:
    bool sendWaiting(const char* data, size_t size);
    // Keeps `data` in the answer's file; false when it fits no file.
    bool spill(const char* data, size_t size);

    int m_socket;
    std::string m_request; // let go once read whole: the handler has its own copy of the body
    std::optional<std::string> m_namedClient;
    std::size_t m_read = 0;
    ByteBudget& m_budget;
    std::chrono::milliseconds m_writeTimeout;
    std::string m_unsent;
    std::size_t m_written = 0;
    ByteBudget& m_diskBudget;
    std::unique_ptr<SpillFile> m_spilled;
    bool m_writesHere = false; // the budget had no room: the worker writes the rest itself
    bool m_behindProxy;
};
