#include "RouteTable.h"

RouteTable::RouteTable(httplib::Server& server)
    : m_server(server)
{
    m_server.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& request, httplib::Response& response) {
            // Refusals of the handlers have their bodies already; an empty 404
            // is the server's own: no route took the request.
            if (response.status != 404 || !response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            answerUnserved(request, response);
            return httplib::Server::HandlerResponse::Handled;
        }));
}

void RouteTable::add(
    const char* method, const std::string& pattern, ErrorShape shape, httplib::Server::Handler handler)
{
    auto guardedHandler = [shape, handler = std::move(handler)](
                              const httplib::Request& request, httplib::Response& response) {
        HttpSupport::guarded(request, response, shape, [&] { handler(request, response); });
    };
    const std::string verb(method);
    if (verb == "GET")
        m_server.Get(pattern, std::move(guardedHandler));
    else if (verb == "POST")
        m_server.Post(pattern, std::move(guardedHandler));
    else if (verb == "PUT")
        m_server.Put(pattern, std::move(guardedHandler));
    else if (verb == "PATCH")
        m_server.Patch(pattern, std::move(guardedHandler));
    else if (verb == "DELETE")
        m_server.Delete(pattern, std::move(guardedHandler));
    m_routes.push_back(Route { verb, std::regex(pattern) });
}

void RouteTable::answerUnserved(const httplib::Request& request, httplib::Response& response) const
{
    std::vector<std::string> allowed;
    for (const Route& route : m_routes) {
        if (std::regex_match(request.path, route.pattern)
            && std::find(allowed.begin(), allowed.end(), route.method) == allowed.end())
            allowed.push_back(route.method);
    }
    const ErrorShape shape = HttpSupport::shapeOf(request.path);
    const ApiError error = HttpSupport::unserved(request, shape, allowed);
    if (!allowed.empty()) {
        std::string methods;
        for (const std::string& method : allowed)
            methods += (methods.empty() ? "" : ", ") + method;
        response.set_header("Allow", methods);
    }
    HttpSupport::replyJson(response, error.status, HttpSupport::errorBody(error, shape));
}
