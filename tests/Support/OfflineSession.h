#pragma once

#include "Veyrune/Platform/Foundation/Clock.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

// A stored session for `userId` that no server issued: restoring it signs an
// installation in without a backend, for screens that show the signed-in
// user's rows. The backend would refuse its tokens.
inline QByteArray offlineSession(const QUuid& userId)
{
    const QJsonObject user { { QStringLiteral("id"), userId.toString(QUuid::WithoutBraces) },
        { QStringLiteral("email"), QStringLiteral("ada@example.test") },
        { QStringLiteral("role"), QStringLiteral("authenticated") },
        { QStringLiteral("aud"), QStringLiteral("authenticated") } };
    const QJsonObject session { { QStringLiteral("access_token"), QStringLiteral("offline") },
        { QStringLiteral("token_type"), QStringLiteral("bearer") },
        { QStringLiteral("refresh_token"), QStringLiteral("offline") },
        { QStringLiteral("expires_at"), double(Clock::now().addYears(1).toSecsSinceEpoch()) },
        { QStringLiteral("user"), user } };
    return QJsonDocument(session).toJson();
}
