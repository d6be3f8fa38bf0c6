#include "GatewayContext.h"

#include "ServiceTransaction.h"

#include <QStringList>

namespace {
constexpr int UserConnections = 16;
constexpr int ServiceConnections = 6;
} // namespace

GatewayConfig GatewayConfig::fromEnvironment(QStringList* missing)
{
    const auto required = [missing](const char* name) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            missing->append(QString::fromLatin1(name));
        return value;
    };
    GatewayConfig config;
    config.port = required("VEYRUNE_GATEWAY_PORT").toInt();
    config.jwtSecret = required("VEYRUNE_JWT_SECRET");
    config.databaseUrl = required("VEYRUNE_DATABASE_URL");
    config.serviceDatabaseUrl = required("VEYRUNE_SERVICE_DATABASE_URL");
    config.storageDir = QString::fromLocal8Bit(required("VEYRUNE_STORAGE_DIR"));
    for (const QString& address :
        qEnvironmentVariable("VEYRUNE_SUPPORT_RECIPIENTS").split(u',', Qt::SkipEmptyParts))
        config.supportRecipients.append(address.trimmed());
    if (config.supportRecipients.isEmpty())
        config.supportRecipients = { QStringLiteral("support@localhost") };
    return config;
}

GatewayContext::GatewayContext(GatewayConfig settings)
    : config(std::move(settings))
    , userPool(config.databaseUrl, UserConnections)
    , servicePool(config.serviceDatabaseUrl, ServiceConnections)
{ }

bool GatewayContext::sessionIsLive(const Claims& claims)
{
    if (!claims.belongsToSession())
        return true;
    if (!claims.namesSession())
        return false;
    SqlParams params;
    const QString sql = QStringLiteral("SELECT auth.session_is_live(%1::uuid, %2::uuid)")
                            .arg(params.add(claims.sessionId.toUtf8()), params.add(claims.subject.toUtf8()));
    auto connection = servicePool.acquire();
    return ServiceTransaction::run(*connection, sql, params).text(0, 0) == u"t";
}
