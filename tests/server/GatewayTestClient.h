#pragma once

#include "Support/TestBackend.h"

#include "server/gateway/PgConnection.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <memory>

struct HttpReply
{
    int status = 0; // 0: no reply at all
    QByteArray body;
    httplib::Headers headers;

    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
    QJsonArray rows() const { return json().array(); }
    QString code() const { return json().object().value(u"code").toVariant().toString(); }
    std::string header(const char* name) const;
};

struct TestUser
{
    QString id;
    QString email;
    QString password;
    QString accessToken;
    QString refreshToken;
};

// Plain HTTP to the running gateway, with the headers the app's client sends.
// Paths are sent as given: the caller percent-encodes query values
// (encoded() helps).
class GatewayTestClient
{
public:
    explicit GatewayTestClient(const TestBackend& backend);

    HttpReply send(const char* method, const std::string& path, const httplib::Headers& headers,
        const QByteArray& body = {}, const char* contentType = "application/json");

    // The public key alone; the public key plus a user's access token.
    httplib::Headers anon() const;
    httplib::Headers as(const TestUser& user) const;
    httplib::Headers withToken(const QString& token) const;

    // A new account with a random e-mail, signed in.
    TestUser signUp();

    // A statement as the cluster's superuser (fixtures and checks).
    PgResult superuser(const QString& sql, const SqlParams& params = {});

    const TestBackend& backend() const { return m_backend; }

private:
    const TestBackend& m_backend;
    httplib::Client m_client;
    std::unique_ptr<PgConnection> m_database;
};

// A query value percent-encoded for the URL.
std::string encoded(const QString& value);
