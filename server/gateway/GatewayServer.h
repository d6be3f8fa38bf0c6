#pragma once

#include "ConnectionGate.h"

#include <httplib.h>

// The HTTP server of the gateway: cpp-httplib's routing and request parsing
// behind a ConnectionGate, which decides when a connection's request is
// ready to be read and keeps slow clients from holding handler threads.
class GatewayServer : public httplib::Server
{
public:
    explicit GatewayServer(ConnectionGate::Limits limits = {});

    // Lets more connections wait to be accepted than the library's backlog of 5.
    void widenBacklog(int backlog);
    void stopServing();

private:
    bool process_and_close_socket(socket_t socket) override;
    ConnectionGate::After serve(int socket, std::size_t headLength, bool last);

    ConnectionGate m_gate;
};
