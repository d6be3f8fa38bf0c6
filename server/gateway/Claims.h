#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Who a request runs as, read from its verified token.
struct Claims
{
    QString role; // anon, authenticated or service_role
    QString subject; // the user's id; empty for the public key
    QString email;
    QByteArray json; // every claim, compact, for request.jwt.claims

    static Claims fromJson(const QJsonObject& claims);
    bool isUser() const { return role == u"authenticated" && !subject.isEmpty(); }
};
