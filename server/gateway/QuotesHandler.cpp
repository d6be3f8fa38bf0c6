#include "QuotesHandler.h"

#include "GatewayContext.h"
#include "HttpSupport.h"
#include "RouteTable.h"
#include "ServiceTransaction.h"
#include "SqlParams.h"

QuotesHandler::QuotesHandler(GatewayContext& context)
    : m_context(context)
{ }

void QuotesHandler::registerRoutes(RouteTable& routes)
{
    routes.add("GET", R"(/api/random)", ErrorShape::Rest,
        [this](const httplib::Request&, httplib::Response& response) { random(response); });
}

void QuotesHandler::random(httplib::Response& response)
{
    const QString sql = QStringLiteral(
        "SELECT coalesce((SELECT json_build_array(json_build_object('q', q.content, 'a', q.author)) "
        "FROM veyrune_meta.quotes q ORDER BY random() LIMIT 1), '[]'::json)");
    auto connection = m_context.servicePool.acquire();
    const PgResult picked = ServiceTransaction::run(*connection, sql, SqlParams {});
    HttpSupport::replyJson(response, 200, picked.bytes(0, 0));
}
