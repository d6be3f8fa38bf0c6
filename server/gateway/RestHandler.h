#pragma once

#include "PgConnection.h"
#include "PgResult.h"
#include "RestQuery.h"
#include "RestSqlBuilder.h"
#include "RowsJson.h"

#include <httplib.h>

class RouteTable;

#include <functional>

struct GatewayContext;
struct Claims;

// "/rest/v1": table reads and writes and RPC calls, each one statement in
// one transaction as the caller.
class RestHandler
{
public:
    explicit RestHandler(GatewayContext& context);
    void registerRoutes(RouteTable& routes);

private:
    void read(const httplib::Request& request, httplib::Response& response);
    void insert(const httplib::Request& request, httplib::Response& response);
    void update(const httplib::Request& request, httplib::Response& response);
    void remove(const httplib::Request& request, httplib::Response& response);
    void rpc(const httplib::Request& request, httplib::Response& response);

    Claims callerOf(const httplib::Request& request) const;

    // Builds with the table named in the path and runs it as the caller; a
    // name the catalogue does not know reloads it once before the refusal.
    // Views take reads only. With `rows`, the statement's rows are written
    // there as they arrive, within the reply bound: a reply past it is
    // refused (500, 54000) and a write with it undone.
    enum class Intent { Read, Write };
    using Build = std::function<QString(const RestSqlBuilder&, SqlParams&)>;
    void runOnTable(const httplib::Request& request, httplib::Response& response, const Claims& claims,
        const RestQuery& query, Intent intent, const Build& build, RowsJson::Writer* rows);
    // A write, answered with its rows when the request prefers them.
    void write(const httplib::Request& request, httplib::Response& response, const Claims& claims,
        const RestQuery& query, const Build& build, int status, int statusWithoutRows);

    GatewayContext& m_context;
};
