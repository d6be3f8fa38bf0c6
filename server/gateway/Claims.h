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
    QString sessionId; // the sign-in a user's token belongs to
    QByteArray json; // every claim, compact, for request.jwt.claims
    // Not a claim: the address the request came from, which the server's
    // per-client bounds (mail) count whoever signed in.
    QString clientAddress;

    static Claims fromJson(const QJsonObject& claims);
    bool isUser() const { return role == u"authenticated" && !subject.isEmpty(); }
    // A user's token is good only while its session runs (sign-out ends it);
    // the public key and service tokens belong to no session.
    bool belongsToSession() const { return role == u"authenticated"; }
    // Whether the subject and session id are ids at all, before any lookup.
    bool namesSession() const;
};
