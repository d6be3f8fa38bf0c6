#pragma once

#include <httplib.h>

struct GatewayContext;

// "/functions/v1/<name>": the mail functions. Each request from a signed-in
// user about an item that user can see becomes one outbox row; the mailer
// that drains the outbox builds recipients and sender from the database.
class FunctionsHandler
{
public:
    explicit FunctionsHandler(GatewayContext& context);
    void registerRoutes(httplib::Server& server);

private:
    void call(const httplib::Request& request, httplib::Response& response);

    GatewayContext& m_context;
};
