#include "GatewayServer.h"

#include "HttpDate.h"
#include "SocketStream.h"

#include <malloc.h>
#include <sys/socket.h>

#include <algorithm>

namespace {

// Accepted connections go straight to the gate, on the accepting thread.
class HandOver : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override { }
};

// A request or answer this large leaves the allocator with free memory it
// keeps for later (the body's text, its parsed rows, the reply's room, spread
// over the workers' arenas): 999 MB stayed after a body of 46 MB. It goes
// back to the system once such a request is answered.
constexpr std::size_t GiveBackAfterBytes = std::size_t(4) * 1024 * 1024;

std::chrono::milliseconds duration(time_t seconds, time_t microseconds)
{
    return std::chrono::seconds(seconds)
        + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(microseconds));
}

} // namespace

GatewayServer::GatewayServer(ConnectionGate::Limits limits, bool behindProxy)
    : m_gate(limits,
        [this](
            int socket, std::string request, bool last) { return serve(socket, std::move(request), last); })
    , m_behindProxy(behindProxy)
{
    new_task_queue = [] { return new HandOver; };
    set_payload_max_length(size_t(limits.maximumBody));
    // Before routing, so that every answer a route or the library gives
    // carries the server's clock.
    set_pre_routing_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", HttpDate::now());
        return HandlerResponse::Unhandled;
    });
}

void GatewayServer::widenBacklog(int backlog)
{
    // Listening again on a listening socket only changes its backlog.
    ::listen(svr_sock_, backlog);
}

void GatewayServer::stopServing()
{
    stop();
    m_gate.stop();
}

bool GatewayServer::process_and_close_socket(socket_t socket)
{
    m_gate.admit(socket);
    return true;
}

ConnectionGate::Answer GatewayServer::serve(int socket, std::string request, bool last)
{
    const std::size_t requestBytes = request.size();
    std::size_t answerBytes = 0;
    ConnectionGate::Answer answer;
    {
        SocketStream stream(socket, std::move(request), m_gate.budget(), m_gate.diskBudget(),
            duration(write_timeout_sec_, write_timeout_usec_), m_behindProxy);
        bool closed = false;
        const bool answered = process_request(stream, last, closed, nullptr);
        answer = { answered && !closed ? ConnectionGate::After::KeepOpen : ConnectionGate::After::Close,
            stream.takeUnsent(), stream.takeSpilled() };
        answerBytes = stream.written();
    }
    if (std::max(requestBytes, answerBytes) >= GiveBackAfterBytes)
        ::malloc_trim(0);
    return answer;
}
