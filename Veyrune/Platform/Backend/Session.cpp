#include "Session.h"

std::optional<Session> Session::fromJson(const QJsonObject& object, const QDateTime& now)
{
    Session session;
    session.accessToken = object.value(QLatin1String("access_token")).toString();
    session.refreshToken = object.value(QLatin1String("refresh_token")).toString();
    session.tokenType = object.value(QLatin1String("token_type")).toString(QStringLiteral("bearer"));
    const auto user = User::fromJson(object.value(QLatin1String("user")).toObject());
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || !user)
        return std::nullopt;
    session.user = *user;

    const QJsonValue expiresAt = object.value(QLatin1String("expires_at"));
    const QJsonValue expiresIn = object.value(QLatin1String("expires_in"));
    if (expiresAt.isDouble())
        session.expiresAt = QDateTime::fromSecsSinceEpoch(qint64(expiresAt.toDouble()), Qt::UTC);
    else if (expiresIn.isDouble())
        session.expiresAt = now.toUTC().addSecs(qint64(expiresIn.toDouble()));
    else
        return std::nullopt;
    return session;
}

QJsonObject Session::toJson() const
{
    return QJsonObject {
        { QStringLiteral("access_token"), accessToken },
        { QStringLiteral("token_type"), tokenType },
        { QStringLiteral("refresh_token"), refreshToken },
        { QStringLiteral("expires_at"), double(expiresAt.toSecsSinceEpoch()) },
        { QStringLiteral("user"), user.toJson() },
    };
}

bool Session::expiresWithin(qint64 seconds, const QDateTime& now) const
{
    return now.secsTo(expiresAt) <= seconds;
}
