#include "GatewayTestClient.h"

#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

std::string HttpReply::header(const char* name) const
{
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

std::string encoded(const QString& value)
{
    return QUrl::toPercentEncoding(value).toStdString();
}

GatewayTestClient::GatewayTestClient(const TestBackend& backend)
    : m_backend(backend)
    , m_client(backend.url.toStdString())
    , m_database(std::make_unique<PgConnection>(backend.databaseUrl.toUtf8()))
{
    m_client.set_url_encode(false);
    m_client.set_read_timeout(60, 0);
}

HttpReply GatewayTestClient::send(const char* method, const std::string& path,
    const httplib::Headers& headers, const QByteArray& body, const char* contentType)
{
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = headers;
    if (!body.isNull()) {
        request.body = body.toStdString();
        request.set_header("Content-Type", contentType);
    }
    const httplib::Result result = m_client.send(request);
    if (!result)
        return HttpReply { 0,
            QByteArray::fromStdString("transport error: " + httplib::to_string(result.error())), {} };
    return HttpReply { result->status, QByteArray::fromStdString(result->body), result->headers };
}

httplib::Headers GatewayTestClient::anon() const
{
    return { { "apikey", m_backend.anonKey.toStdString() } };
}

httplib::Headers GatewayTestClient::withToken(const QString& token) const
{
    return { { "apikey", m_backend.anonKey.toStdString() },
        { "Authorization", "Bearer " + token.toStdString() } };
}

httplib::Headers GatewayTestClient::as(const TestUser& user) const
{
    return withToken(user.accessToken);
}

TestUser GatewayTestClient::signUp()
{
    TestUser user;
    user.email = QStringLiteral("gw-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    user.password = QStringLiteral("correct horse");
    const QJsonObject body { { QStringLiteral("email"), user.email },
        { QStringLiteral("password"), user.password } };
    const HttpReply reply = send("POST", "/auth/v1/signup", anon(), QJsonDocument(body).toJson());
    EXPECT_EQ(reply.status, 200) << reply.body.constData();
    const QJsonObject session = reply.json().object();
    user.id = session.value(u"user").toObject().value(u"id").toString();
    user.accessToken = session.value(u"access_token").toString();
    user.refreshToken = session.value(u"refresh_token").toString();
    return user;
}

PgResult GatewayTestClient::superuser(const QString& sql, const SqlParams& params)
{
    // Without parameters, several statements may go at once.
    return params.count() == 0 ? m_database->exec(sql.toUtf8()) : m_database->exec(sql, params);
}
