#pragma once

#include "User.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// A signed-in session: the short-lived access token, the rotating refresh
// token and the user they belong to.
struct Session
{
    QString accessToken;
    QString tokenType;
    QString refreshToken;
    QDateTime expiresAt;
    User user;

    // Reads the auth service's answer; expires_at wins over expires_in, which
    // counts from `now`.
    static std::optional<Session> fromJson(const QJsonObject& object, const QDateTime& now);
    QJsonObject toJson() const;

    bool expiresWithin(qint64 seconds, const QDateTime& now) const;
};
