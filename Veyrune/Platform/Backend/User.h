#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// The signed-in account as the auth service describes it.
struct User
{
    QUuid id;
    QString email;
    QString role;
    QString aud;
    QDateTime createdAt;
    QJsonObject userMetadata;
    QJsonObject raw; // everything the service sent, for fields not named here

    static std::optional<User> fromJson(const QJsonObject& object);
    QJsonObject toJson() const { return raw; }
};
