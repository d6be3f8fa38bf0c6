#pragma once

#include <httplib.h>

class RouteTable;
struct GatewayContext;

// "GET /api/random": one quote picked at random from the bundled table, as
// [{"q": text, "a": author}] ("[]" when the table is empty). No token: the
// quotes are public-domain sayings and the panel shows before sign-in too.
class QuotesHandler
{
public:
    explicit QuotesHandler(GatewayContext& context);
    void registerRoutes(RouteTable& routes);

private:
    void random(httplib::Response& response);

    GatewayContext& m_context;
};
