#pragma once

#include "AuthHandler.h"
#include "FunctionsHandler.h"
#include "GatewayContext.h"
#include "GatewayServer.h"
#include "QuotesHandler.h"
#include "RestHandler.h"
#include "RouteTable.h"
#include "StorageHandler.h"

// The whole HTTP surface of the local backend on one loopback port.
class Gateway
{
public:
    explicit Gateway(GatewayConfig config);
    // Waits for the requests being served: they use the handlers.
    ~Gateway();

    // Connects to the database and reads the catalogue; false with a log
    // line when that fails.
    bool prepare();
    // Binds the port and serves until stop(); false when the port cannot be bound.
    bool run();
    // The two halves of run(): bind() false with a log line when the port is taken,
    // serve() after a bind that succeeded.
    bool bind();
    bool serve();
    void stop();

private:
    GatewayContext m_context;
    GatewayServer m_server;
    RouteTable m_routes;
    RestHandler m_rest;
    AuthHandler m_auth;
    StorageHandler m_storage;
    FunctionsHandler m_functions;
    QuotesHandler m_quotes;
};
