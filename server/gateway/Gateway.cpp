#include "Gateway.h"

#include "GatewayLog.h"

namespace {
// cpp-httplib listens with a backlog of 5; a burst of new connections beyond
// it overflows the accept queue and some clients see their connection reset.
constexpr int ListenBacklog = 512;
} // namespace

Gateway::Gateway(GatewayConfig config)
    : m_context(std::move(config))
    , m_server(m_context.config.connections, m_context.config.behindProxy)
    , m_routes(m_server)
    , m_rest(m_context)
    , m_auth(m_context)
    , m_storage(m_context)
    , m_functions(m_context)
    , m_quotes(m_context)
{
    m_server.Get("/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"status\":\"ok\"}", "application/json");
    });
    m_rest.registerRoutes(m_routes);
    m_auth.registerRoutes(m_routes);
    m_storage.registerRoutes(m_routes);
    m_functions.registerRoutes(m_routes);
    m_quotes.registerRoutes(m_routes);
}

Gateway::~Gateway()
{
    m_server.stopServing();
}

bool Gateway::prepare()
{
    if (!m_context.userPool.allConnected() || !m_context.servicePool.allConnected()
        || !m_context.signInPool.allConnected()) {
        GatewayLog::failure(QStringLiteral("database"), QStringLiteral("cannot connect"));
        return false;
    }
    if (!m_context.catalogue.load(*m_context.servicePool.acquire())) {
        GatewayLog::failure(
            QStringLiteral("catalogue"), QStringLiteral("cannot read the catalogue of schema public"));
        return false;
    }
    return true;
}

bool Gateway::run()
{
    return bind() && serve();
}

bool Gateway::bind()
{
    if (!m_server.bind_to_port("127.0.0.1", m_context.config.port)) {
        GatewayLog::failure(
            QStringLiteral("listen"), QStringLiteral("cannot bind 127.0.0.1:%1").arg(m_context.config.port));
        return false;
    }
    m_server.widenBacklog(ListenBacklog);
    GatewayLog::info(QStringLiteral("listening on 127.0.0.1:%1").arg(m_context.config.port));
    return true;
}

bool Gateway::serve()
{
    return m_server.listen_after_bind();
}

void Gateway::stop()
{
    m_server.stopServing();
}
