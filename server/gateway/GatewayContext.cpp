#include "GatewayContext.h"

#include "ServiceTransaction.h"

#include <QStringList>
#include <QUrl>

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
    const QString autoconfirm = qEnvironmentVariable("VEYRUNE_MAILER_AUTOCONFIRM").trimmed().toLower();
    config.confirmAddresses = autoconfirm == u"false" || autoconfirm == u"0" || autoconfirm == u"no";
    config.externalUrl = qEnvironmentVariable("VEYRUNE_API_EXTERNAL_URL").trimmed();
    return config;
}

// The settings travel as the connection's startup options ("-c name=value"),
// percent-encoded into the address's query.
QByteArray GatewayConfig::withSessionSettings(const QByteArray& databaseUrl) const
{
    QString base = externalUrl;
    if (base.isEmpty())
        base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    while (base.endsWith(u'/'))
        base.chop(1);
    // A space inside an option's value is escaped with a backslash.
    const QString verifyUrl
        = QString(base + QStringLiteral("/auth/v1/verify")).replace(u' ', QStringLiteral("\\ "));
    const QString options
        = QStringLiteral("-c veyrune.confirm_addresses=%1 -c veyrune.verify_url=%2")
              .arg(confirmAddresses ? QStringLiteral("on") : QStringLiteral("off"), verifyUrl);
    return databaseUrl + (databaseUrl.contains('?') ? "&" : "?")
        + "options=" + QUrl::toPercentEncoding(options);
}

GatewayContext::GatewayContext(GatewayConfig settings)
    : config(std::move(settings))
    , userPool(config.withSessionSettings(config.databaseUrl), UserConnections)
    , servicePool(config.withSessionSettings(config.serviceDatabaseUrl), ServiceConnections)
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
