#pragma once

#include "Claims.h"
#include "PgPool.h"
#include "PgResult.h"
#include "SignInThrottle.h"
#include "SignUpThrottle.h"

#include <httplib.h>

class RouteTable;

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <string>

struct GatewayContext;
class ServiceTransaction;

// "/auth/v1": e-mail accounts, sessions of an access token and a rotating
// refresh token, and the PKCE code exchange.
class AuthHandler
{
public:
    explicit AuthHandler(GatewayContext& context);
    void registerRoutes(RouteTable& routes);

private:
    void signUp(const httplib::Request& request, httplib::Response& response);
    void token(const httplib::Request& request, httplib::Response& response);
    void user(const httplib::Request& request, httplib::Response& response);
    void logout(const httplib::Request& request, httplib::Response& response);
    void authorize(const httplib::Request& request, httplib::Response& response);
    // A mailed link that confirms an address ("type" signup or
    // connection_email, "token" its secret); answers a page for the browser.
    void verify(const httplib::Request& request, httplib::Response& response);
    // The form of a sign-up's link whose sign-ups disagreed: "token" and the
    // "password" its reader chose.
    void verifyWithPassword(const httplib::Request& request, httplib::Response& response);
    bool isContested(const QByteArray& token);
    // Spends the link and confirms what it names; a sign-up's with the
    // chosen password, if any, else with the one its sign-ups agreed on.
    void confirmLink(const std::string& type, const QByteArray& token,
        const std::optional<QString>& chosenPassword, httplib::Response& response);

    void signUpToConfirm(ServiceTransaction& transaction, const std::string& clientAddress,
        const QString& email, const QString& password, const QByteArray& metadataJson,
        httplib::Response& response);
    bool awaitsConfirmation(ServiceTransaction& transaction, const QString& email, const QString& password);
    // The one reading of an address, the database's (trimmed, NFC, lower-cased).
    // A connection of those kept for signing in, up and again (token
    // grants), which no other request takes; behind the proxy, within the
    // client's share of them.
    PgPool::Lease signInConnection(const httplib::Request& request);
    QString normalAddress(const httplib::Request& request, const QString& given);
    void passwordGrant(const httplib::Request& request, const QJsonObject& body, httplib::Response& response);
    void refreshGrant(const httplib::Request& request, const QJsonObject& body, httplib::Response& response);
    void pkceGrant(const httplib::Request& request, const QJsonObject& body, httplib::Response& response);

    enum class SessionStart { New, Continued };
    // Stores `refreshToken` as the token of a new session, or the next one
    // of a running session, within `transaction`; returns it.
    QByteArray issueRefreshToken(ServiceTransaction& transaction, const QString& userId,
        const QString& sessionId, SessionStart start, const QByteArray& refreshToken);
    // The user and session of a token rotated moments ago whose successor is
    // still unused: the refresh whose answer was lost, asked again.
    PgResult repeatedRotation(
        ServiceTransaction& transaction, const QByteArray& presented, const QByteArray& successor);
    // Replies with the session: an access token naming it and the refresh
    // token. The user's JSON, id and e-mail come from USER_COLUMNS.
    void replySession(const QByteArray& userJson, const QString& userId, const QString& email,
        const QString& sessionId, const QByteArray& refreshToken, httplib::Response& response);
    void requireApiKey(const httplib::Request& request) const;
    // Past the sign-up bounds: 429 with Retry-After, before anything is stored.
    void admitSignUp(const httplib::Request& request, httplib::Response& response);
    // The caller of /user and /logout: a user's token whose session runs.
    Claims signedInCaller(const httplib::Request& request);
    bool accountExists(const QString& subject);

    GatewayContext& m_context;
    SignInThrottle m_throttle;
    std::optional<SignUpThrottle> m_signUps;
};
