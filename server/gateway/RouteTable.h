#pragma once

#include "HttpSupport.h"

#include <httplib.h>

#include <regex>
#include <string>
#include <vector>

// The gateway's routes: each is registered with the server, guarded so that
// its refusals reach the client in its surface's error shape, and recorded,
// so that an address no route serves is answered as the surfaces answer it:
// 405 when the address is served with other methods, else 404.
class RouteTable
{
public:
    explicit RouteTable(httplib::Server& server);

    void add(
        const char* method, const std::string& pattern, ErrorShape shape, httplib::Server::Handler handler);

private:
    struct Route
    {
        std::string method;
        std::regex pattern;
    };

    void answerUnserved(const httplib::Request& request, httplib::Response& response) const;

    httplib::Server& m_server;
    std::vector<Route> m_routes;
};
