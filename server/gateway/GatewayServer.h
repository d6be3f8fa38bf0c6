#pragma once

#include "ConnectionGate.h"

#include <httplib.h>

// The HTTP server of the gateway: cpp-httplib's routing and request parsing
// behind a ConnectionGate, which gathers each connection's request before a
// handler thread reads it and writes what the client does not read at once,
// so slow clients hold no handler thread.
class GatewayServer : public httplib::Server
{
public:
    // `behindProxy`: clients reach it through the proxy, which names each
    // client's address.
    explicit GatewayServer(ConnectionGate::Limits limits = {}, bool behindProxy = false);

    // Lets more connections wait to be accepted than the library's backlog of 5.
    void widenBacklog(int backlog);
    void stopServing();

private:
    bool process_and_close_socket(socket_t socket) override;
    ConnectionGate::Answer serve(int socket, std::string request, bool last);

    ConnectionGate m_gate;
    const bool m_behindProxy;
};
