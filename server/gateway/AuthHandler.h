#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct GatewayContext;
class PgConnection;

// "/auth/v1": e-mail accounts, sessions of an access token and a rotating
// refresh token, and the PKCE code exchange.
class AuthHandler
{
public:
    explicit AuthHandler(GatewayContext& context);
    void registerRoutes(httplib::Server& server);

private:
    void signUp(const httplib::Request& request, httplib::Response& response);
    void token(const httplib::Request& request, httplib::Response& response);
    void user(const httplib::Request& request, httplib::Response& response);
    void logout(const httplib::Request& request, httplib::Response& response);
    void authorize(const httplib::Request& request, httplib::Response& response);

    void passwordGrant(const QJsonObject& body, httplib::Response& response);
    void refreshGrant(const QJsonObject& body, httplib::Response& response);
    void pkceGrant(const QJsonObject& body, httplib::Response& response);

    // Starts a session for the user whose JSON the row holds (id in column 1,
    // e-mail in column 2) and replies with it.
    void replySession(PgConnection& connection, const QByteArray& userJson, const QString& userId,
        const QString& email, const QString& sessionId, httplib::Response& response);
    void requireApiKey(const httplib::Request& request) const;

    GatewayContext& m_context;
};
