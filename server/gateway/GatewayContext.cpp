#include "GatewayContext.h"

#include "ServiceTransaction.h"

#include <QStringList>
#include <QUrl>

#include <limits>

namespace {
constexpr int UserConnections = 16;
constexpr int ServiceConnections = 6;
constexpr int SignInConnections = 4;
// A user's sync sends up to five requests at once; a share of four keeps
// twelve connections for everyone else while one caller reads heavily.
constexpr PgPool::Limits UserPoolLimits { std::chrono::seconds(5), 4 };
// Uploads and removals hold theirs for a whole transaction, which may wait
// for rows another request of the same account holds: two of an account
// (or a client) leave four to everyone else.
constexpr PgPool::Limits ServicePoolLimits { std::chrono::seconds(5), 2 };
// Sign-ins wait for nothing but each other; behind the proxy one client
// leaves the other two to the rest.
constexpr PgPool::Limits SignInPoolLimits { std::chrono::seconds(5), 2 };

// A whole number above zero from the environment, or `fallback` when unset.
qint64 positiveSetting(const char* name, qint64 fallback, QStringList* invalid)
{
    const QByteArray text = qgetenv(name).trimmed();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok && value > 0 && value <= std::numeric_limits<int>::max())
        return value;
    invalid->append(QStringLiteral("%1 (a whole number above 0)").arg(QLatin1String(name)));
    return fallback;
}

ConnectionGate::Limits connectionLimits(QStringList* invalid)
{
    using std::chrono::seconds;
    ConnectionGate::Limits limits;
    const auto secondsOf = [](std::chrono::milliseconds duration) {
        return std::chrono::duration_cast<seconds>(duration).count();
    };
    limits.headTimeout
        = seconds(positiveSetting("VEYRUNE_GATEWAY_HEAD_TIMEOUT", secondsOf(limits.headTimeout), invalid));
    limits.pace.grace
        = seconds(positiveSetting("VEYRUNE_GATEWAY_TRANSFER_GRACE", secondsOf(limits.pace.grace), invalid));
    limits.pace.bytesPerSecond = std::size_t(
        positiveSetting("VEYRUNE_GATEWAY_MINIMUM_RATE", qint64(limits.pace.bytesPerSecond), invalid));
    constexpr std::size_t Megabyte = 1024 * 1024;
    limits.heldBytes = std::size_t(positiveSetting(
                           "VEYRUNE_GATEWAY_HELD_MEGABYTES", qint64(limits.heldBytes / Megabyte), invalid))
        * Megabyte;
    return limits;
}

std::optional<SignUpThrottle::Limits> signUpLimits(bool confirmAddresses, QStringList* invalid)
{
    if (!confirmAddresses && qEnvironmentVariableIsEmpty("VEYRUNE_SIGNUPS_PER_CLIENT")
        && qEnvironmentVariableIsEmpty("VEYRUNE_SIGNUPS_PER_HOUR"))
        return std::nullopt;
    SignUpThrottle::Limits limits;
    limits.perClient = int(positiveSetting("VEYRUNE_SIGNUPS_PER_CLIENT", limits.perClient, invalid));
    limits.overall = int(positiveSetting("VEYRUNE_SIGNUPS_PER_HOUR", limits.overall, invalid));
    return limits;
}

GatewayConfig::MailBounds mailBoundsFromEnvironment(QStringList* invalid)
{
    constexpr GatewayConfig::MailBounds shared = GatewayConfig::SharedMailBounds;
    return {
        int(positiveSetting("VEYRUNE_MAIL_PER_RECIPIENT_HOUR", shared.perRecipient, invalid)),
        int(positiveSetting("VEYRUNE_MAIL_PER_SENDER_HOUR", shared.perSender, invalid)),
        int(positiveSetting("VEYRUNE_MAIL_PER_CLIENT_HOUR", shared.perClient, invalid)),
    };
}

QString boundSetting(const char* name, int bound)
{
    return bound > 0 ? QStringLiteral(" -c veyrune.mail_per_%1=%2").arg(QLatin1String(name)).arg(bound)
                     : QString();
}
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
    const QString proxied = qEnvironmentVariable("VEYRUNE_GATEWAY_BEHIND_PROXY").trimmed().toLower();
    config.behindProxy = proxied == u"true" || proxied == u"1" || proxied == u"yes";
    config.externalUrl = qEnvironmentVariable("VEYRUNE_API_EXTERNAL_URL").trimmed();
    if (config.confirmAddresses)
        config.mailBounds = mailBoundsFromEnvironment(missing);
    config.connections = connectionLimits(missing);
    config.signUps = signUpLimits(config.confirmAddresses, missing);
    config.storagePerAccount
        = positiveSetting("VEYRUNE_STORAGE_PER_ACCOUNT_MB", config.storagePerAccount / (1024 * 1024), missing)
        * 1024 * 1024;
    config.storageObjectsPerAccount
        = positiveSetting("VEYRUNE_STORAGE_OBJECTS_PER_ACCOUNT", config.storageObjectsPerAccount, missing);
    config.refreshReuse = std::chrono::seconds(
        positiveSetting("VEYRUNE_REFRESH_REUSE_SECONDS", config.refreshReuse.count(), missing));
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
              .arg(confirmAddresses ? QStringLiteral("on") : QStringLiteral("off"), verifyUrl)
        + boundSetting("recipient", mailBounds.perRecipient) + boundSetting("sender", mailBounds.perSender)
        + boundSetting("client", mailBounds.perClient);
    return databaseUrl + (databaseUrl.contains('?') ? "&" : "?")
        + "options=" + QUrl::toPercentEncoding(options);
}

GatewayContext::GatewayContext(GatewayConfig settings)
    : config(std::move(settings))
    , userPool(config.withSessionSettings(config.databaseUrl), UserConnections, UserPoolLimits)
    , servicePool(
          config.withSessionSettings(config.serviceDatabaseUrl), ServiceConnections, ServicePoolLimits)
    , signInPool(config.withSessionSettings(config.serviceDatabaseUrl), SignInConnections, SignInPoolLimits)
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
