#include "AuthHandler.h"

#include "ApiError.h"
#include "AuthSupport.h"
#include "EmailAddress.h"
#include "GatewayContext.h"
#include "HttpSupport.h"
#include "Jwt.h"
#include "PgTypes.h"
#include "RouteTable.h"
#include "ServiceTransaction.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUuid>

using namespace AuthSupport;

namespace {

constexpr qint64 AccessTokenLifetime = 3600;

// The user as the hosted backend returns it, built where the timestamps are;
// then its id and e-mail.
constexpr auto UserColumns = R"SQL(json_build_object(
    'id', u.id, 'aud', 'authenticated', 'role', 'authenticated', 'email', u.email,
    'email_confirmed_at', u.email_confirmed_at, 'confirmed_at', u.email_confirmed_at, 'phone', '',
    'last_sign_in_at', u.last_sign_in_at,
    'app_metadata', json_build_object('provider', 'email', 'providers', json_build_array('email')),
    'user_metadata', u.raw_user_meta_data,
    'identities', json_build_array(json_build_object('id', u.id, 'identity_id', u.id, 'user_id', u.id, 'provider', 'email',
        'identity_data', json_build_object('sub', u.id, 'email', u.email,
            'email_verified', u.email_confirmed_at IS NOT NULL),
        'created_at', u.created_at, 'updated_at', u.updated_at, 'last_sign_in_at', u.last_sign_in_at)),
    'created_at', u.created_at, 'updated_at', u.updated_at, 'is_anonymous', false)::text, u.id::text, u.email)SQL";

QString withUser(const char* sql)
{
    return QString::fromUtf8(sql).replace(QStringLiteral("USER_COLUMNS"), QString::fromUtf8(UserColumns));
}

[[noreturn]] void refuseForNow(httplib::Response& response, std::chrono::seconds wait)
{
    response.set_header("Retry-After", std::to_string(wait.count()));
    throw authError(429, "over_request_rate_limit", QStringLiteral("Request rate limit reached"));
}

QJsonObject bodyObject(const httplib::Request& request)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw authError(400, "bad_json", QStringLiteral("Could not parse request body as JSON"));
    return document.object();
}

QByteArray randomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A rotation's new token follows from the one it replaces, so that a
// repeated refresh within the reuse interval can answer the same pair
// while only digests are stored.
QByteArray successorOf(const QByteArray& refreshToken, const QByteArray& secret)
{
    return QMessageAuthenticationCode::hash("refresh:" + refreshToken, secret, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

void requireStrongEnough(const QString& password)
{
    if (!isStrongEnough(password))
        throw authError(422, "weak_password", QStringLiteral("Password should be at least 6 characters."));
}

QString newSessionId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool challengeMatches(const QString& verifier, const QString& challenge, const QString& method)
{
    if (method == u"plain")
        return verifier == challenge;
    const QByteArray computed = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return computed == challenge.toUtf8();
}

} // namespace

AuthHandler::AuthHandler(GatewayContext& context)
    : m_context(context)
{
    if (context.config.signUps)
        m_signUps.emplace(*context.config.signUps);
}

void AuthHandler::registerRoutes(RouteTable& routes)
{
    const auto add = [&](const char* method, const char* path,
                         void (AuthHandler::*handler)(const httplib::Request&, httplib::Response&)) {
        routes.add(method, path, ErrorShape::Auth,
            [this, handler](const httplib::Request& request, httplib::Response& response) {
                requireApiKey(request);
                (this->*handler)(request, response);
            });
    };
    add("POST", "/auth/v1/signup", &AuthHandler::signUp);
    add("POST", "/auth/v1/token", &AuthHandler::token);
    add("GET", "/auth/v1/user", &AuthHandler::user);
    add("POST", "/auth/v1/logout", &AuthHandler::logout);
    add("GET", "/auth/v1/authorize", &AuthHandler::authorize);
    // Followed from a mail, where no key travels with it.
    routes.add("GET", "/auth/v1/verify", ErrorShape::Auth,
        [this](const httplib::Request& request, httplib::Response& response) { verify(request, response); });
    routes.add("POST", "/auth/v1/verify", ErrorShape::Auth,
        [this](const httplib::Request& request, httplib::Response& response) {
            verifyWithPassword(request, response);
        });
}

void AuthHandler::requireApiKey(const httplib::Request& request) const
{
    const auto claims = HttpSupport::claims(request, m_context.config.jwtSecret);
    if (!claims)
        throw authError(401, "bad_jwt", QStringLiteral("invalid JWT: %1").arg(claims.error().message));
}

void AuthHandler::admitSignUp(const httplib::Request& request, httplib::Response& response)
{
    if (!m_signUps)
        return;
    const auto wait
        = m_signUps->admit(QString::fromStdString(request.remote_addr), SignUpThrottle::Clock::now());
    if (wait.count() > 0)
        refuseForNow(response, wait);
}

Claims AuthHandler::signedInCaller(const httplib::Request& request)
{
    const auto claims = HttpSupport::claims(request, m_context.config.jwtSecret);
    if (!claims || !claims->isUser())
        throw authError(
            401, "no_authorization", QStringLiteral("This endpoint requires a valid Bearer token"));
    if (!m_context.sessionIsLive(*claims)) {
        // A deleted account takes its sessions with it: its device learns
        // which of the two ended its sign-in, so it can tell its user.
        if (!accountExists(claims->subject))
            throw authError(
                403, "user_not_found", QStringLiteral("User from sub claim in JWT does not exist"));
        throw authError(
            403, "session_not_found", QStringLiteral("Session from session_id claim in JWT does not exist"));
    }
    return claims.value();
}

QByteArray AuthHandler::issueRefreshToken(ServiceTransaction& transaction, const QString& userId,
    const QString& sessionId, SessionStart start, const QByteArray& refreshToken)
{
    SqlParams params;
    const QString userParam = params.add(userId.toUtf8());
    const QString sessionParam = params.add(sessionId.toUtf8());
    if (start == SessionStart::New) {
        transaction.exec(QStringLiteral("INSERT INTO auth.sessions (id, user_id) VALUES (%1::uuid, %2::uuid)")
                             .arg(sessionParam, userParam),
            params);
    }
    transaction.exec(QStringLiteral("INSERT INTO auth.refresh_tokens (token_hash, user_id, session_id) "
                                    "VALUES (%1, %2::uuid, %3::uuid)")
                         .arg(params.add(digest(refreshToken)), userParam, sessionParam),
        params);
    return refreshToken;
}

void AuthHandler::replySession(const QByteArray& userJson, const QString& userId, const QString& email,
    const QString& sessionId, const QByteArray& refreshToken, httplib::Response& response)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject user = QJsonDocument::fromJson(userJson).object();
    const QJsonObject claims {
        { QStringLiteral("iss"), Jwt::Issuer.toString() },
        { QStringLiteral("sub"), userId },
        { QStringLiteral("aud"), Jwt::Audience.toString() },
        { QStringLiteral("role"), QStringLiteral("authenticated") },
        { QStringLiteral("email"), email },
        { QStringLiteral("iat"), double(now) },
        { QStringLiteral("exp"), double(now + AccessTokenLifetime) },
        { QStringLiteral("session_id"), sessionId },
        { QStringLiteral("app_metadata"), user.value(u"app_metadata") },
        { QStringLiteral("user_metadata"), user.value(u"user_metadata") },
        { QStringLiteral("is_anonymous"), false },
    };
    const QJsonObject session {
        { QStringLiteral("access_token"),
            QString::fromLatin1(Jwt::sign(claims, m_context.config.jwtSecret)) },
        { QStringLiteral("token_type"), QStringLiteral("bearer") },
        { QStringLiteral("expires_in"), double(AccessTokenLifetime) },
        { QStringLiteral("expires_at"), double(now + AccessTokenLifetime) },
        { QStringLiteral("refresh_token"), QString::fromLatin1(refreshToken) },
        { QStringLiteral("user"), user },
    };
    HttpSupport::replyJson(response, 200, QJsonDocument(session).toJson(QJsonDocument::Compact));
}

void AuthHandler::signUp(const httplib::Request& request, httplib::Response& response)
{
    const QJsonObject body = bodyObject(request);
    const QString email = body.value(u"email").toString().trimmed();
    const QString password = body.value(u"password").toString();
    if (!EmailAddress::isPlausible(email))
        throw authError(
            400, "validation_failed", QStringLiteral("Unable to validate email address: invalid format"));
    requireStrongEnough(password);
    admitSignUp(request, response);
    const QJsonValue metadata = body.value(u"data");
    const QByteArray metadataJson
        = metadata.isObject() ? QJsonDocument(metadata.toObject()).toJson(QJsonDocument::Compact) : "{}";
    auto connection = signInConnection(request);
    ServiceTransaction transaction(*connection);
    if (m_context.config.confirmAddresses) {
        signUpToConfirm(transaction, request.remote_addr, email, password, metadataJson, response);
        return;
    }
    SqlParams params;
    const QString sql = withUser(
        "WITH u AS (INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data, last_sign_in_at, "
        "email_confirmed_at) VALUES (%1, auth.hash_password(%2), %3::jsonb, now(), now()) "
        "ON CONFLICT (email) DO NOTHING RETURNING *) SELECT USER_COLUMNS FROM u")
                            .arg(params.add(email.toUtf8()), params.add(password.toUtf8()),
                                params.add(metadataJson));
    const PgResult created = transaction.exec(sql, params);
    if (created.rows() == 0)
        throw authError(422, "user_already_exists", QStringLiteral("User already registered"));
    const QString sessionId = newSessionId();
    const QByteArray refreshToken
        = issueRefreshToken(transaction, created.text(0, 1), sessionId, SessionStart::New, randomToken());
    transaction.commit();
    replySession(
        created.bytes(0, 0), created.text(0, 1), created.text(0, 2), sessionId, refreshToken, response);
}

// An account whose address is not confirmed yet has no password and no
// session: its one mailed link confirms the address (setting the password
// only while every sign-up of it gave the same one). The answer is alike for
// a new address, one that waits and one that has an account: it is built
// from the request, naming the new account's id or one of nobody's.
void AuthHandler::signUpToConfirm(ServiceTransaction& transaction, const std::string& clientAddress,
    const QString& email, const QString& password, const QByteArray& metadataJson,
    httplib::Response& response)
{
    SqlParams client;
    transaction.exec(QStringLiteral("SELECT set_config('veyrune.client_address', %1, true)")
                         .arg(client.add(QByteArray::fromStdString(clientAddress))),
        client);
    SqlParams params;
    const QString emailParam = params.add(email.toUtf8());
    const QString metadataParam = params.add(metadataJson);
    const QString sql
        = withUser("SELECT USER_COLUMNS FROM (SELECT private.sign_up_to_confirm(%1, %2, %3::jsonb) AS id, "
                   "private.normal_address(%1) AS email, NULL::timestamptz AS email_confirmed_at, "
                   "NULL::timestamptz AS last_sign_in_at, %3::jsonb AS raw_user_meta_data, "
                   "now() AS created_at, now() AS updated_at) u")
              .arg(emailParam, params.add(password.toUtf8()), metadataParam);
    const PgResult answered = transaction.exec(sql, params);
    transaction.commit();
    HttpSupport::replyJson(response, 200, answered.bytes(0, 0));
}

void AuthHandler::token(const httplib::Request& request, httplib::Response& response)
{
    const std::string grant = request.get_param_value("grant_type");
    const QJsonObject body = bodyObject(request);
    if (grant == "password")
        passwordGrant(request, body, response);
    else if (grant == "refresh_token")
        refreshGrant(request, body, response);
    else if (grant == "pkce")
        pkceGrant(request, body, response);
    else
        throw authError(400, "validation_failed", QStringLiteral("unsupported_grant_type"));
}

void AuthHandler::passwordGrant(
    const httplib::Request& request, const QJsonObject& body, httplib::Response& response)
{
    const QString email = normalAddress(request, body.value(u"email").toString());
    const QString address = QString::fromStdString(request.remote_addr);
    SignInThrottle::Attempt attempt(m_throttle, email, address);
    if (const auto wait = attempt.refusedFor(); wait.count() > 0)
        refuseForNow(response, wait);
    SqlParams credentials;
    const QString check = QStringLiteral("SELECT auth.password_sign_in(%1, %2)::text")
                              .arg(credentials.add(email.toUtf8()),
                                  credentials.add(body.value(u"password").toString().toUtf8()));
    auto connection = signInConnection(request);
    ServiceTransaction transaction(*connection);
    const PgResult signedIn = transaction.exec(check, credentials);
    if (signedIn.isNull(0, 0)) {
        if (awaitsConfirmation(transaction, email, body.value(u"password").toString()))
            throw authError(400, "email_not_confirmed", QStringLiteral("Email not confirmed"));
        throw authError(400, "invalid_credentials", QStringLiteral("Invalid login credentials"));
    }
    SqlParams params;
    const PgResult found
        = transaction.exec(withUser("SELECT USER_COLUMNS FROM auth.users u WHERE u.id = %1::uuid")
                               .arg(params.add(signedIn.bytes(0, 0))),
            params);
    attempt.succeeded();
    const QString sessionId = newSessionId();
    const QByteArray refreshToken
        = issueRefreshToken(transaction, found.text(0, 1), sessionId, SessionStart::New, randomToken());
    transaction.commit();
    replySession(found.bytes(0, 0), found.text(0, 1), found.text(0, 2), sessionId, refreshToken, response);
}

// Whether the password is the one the address's waiting link would set:
// told only to whoever knows it.
bool AuthHandler::awaitsConfirmation(
    ServiceTransaction& transaction, const QString& email, const QString& password)
{
    SqlParams params;
    const QString sql = QStringLiteral(
        "SELECT EXISTS (SELECT FROM auth.confirmations c JOIN auth.users u ON u.id = c.user_id "
        "WHERE u.email = %1 AND u.email_confirmed_at IS NULL AND c.kind = 'signup' "
        "AND c.expires_at > now() AND c.password_hash IS NOT NULL "
        "AND auth.password_matches(%2, c.password_hash))::text")
                            .arg(params.add(email.toUtf8()), params.add(password.toUtf8()));
    return transaction.exec(sql, params).text(0, 0) == u"true";
}

PgPool::Lease AuthHandler::signInConnection(const httplib::Request& request)
{
    return m_context.signInPool.acquire(
        { {}, m_context.config.behindProxy ? QString::fromStdString(request.remote_addr) : QString() });
}

QString AuthHandler::normalAddress(const httplib::Request& request, const QString& given)
{
    SqlParams params;
    const QString sql = QStringLiteral("SELECT private.normal_address(%1)").arg(params.add(given.toUtf8()));
    auto connection = signInConnection(request);
    return ServiceTransaction::run(*connection, sql, params).text(0, 0);
}

void AuthHandler::refreshGrant(
    const httplib::Request& request, const QJsonObject& body, httplib::Response& response)
{
    // Revoking the presented token and reading its session in one statement
    // lets only one of two concurrent refreshes with the same token rotate it.
    const QByteArray presented = body.value(u"refresh_token").toString().toUtf8();
    const QByteArray successor = successorOf(presented, m_context.config.jwtSecret);
    SqlParams params;
    const QString tokenParam = params.add(digest(presented));
    const QString sql
        = withUser("WITH t AS (UPDATE auth.refresh_tokens SET revoked = true, updated_at = now() "
                   "WHERE token_hash = %1 AND NOT revoked RETURNING user_id, session_id) "
                   "SELECT USER_COLUMNS, t.session_id::text FROM t JOIN auth.users u ON u.id = t.user_id")
              .arg(tokenParam);
    auto connection = signInConnection(request);
    ServiceTransaction transaction(*connection);
    const PgResult found = transaction.exec(sql, params);
    if (found.rows() > 0) {
        const QString sessionId = found.text(0, 3);
        issueRefreshToken(transaction, found.text(0, 1), sessionId, SessionStart::Continued, successor);
        transaction.commit();
        replySession(found.bytes(0, 0), found.text(0, 1), found.text(0, 2), sessionId, successor, response);
        return;
    }
    const PgResult repeated = repeatedRotation(transaction, presented, successor);
    if (repeated.rows() > 0) {
        transaction.commit();
        replySession(repeated.bytes(0, 0), repeated.text(0, 1), repeated.text(0, 2), repeated.text(0, 3),
            successor, response);
        return;
    }
    // A rotated token presented again past the reuse interval, or after its
    // successor was used, has leaked (or the session was taken over): the
    // whole session ends, as hosted auth does it.
    const PgResult ended = transaction.exec(
        QStringLiteral("DELETE FROM auth.sessions WHERE id = "
                       "(SELECT session_id FROM auth.refresh_tokens WHERE token_hash = %1) RETURNING id")
            .arg(tokenParam),
        params);
    transaction.commit();
    if (ended.rows() > 0)
        throw authError(
            400, "refresh_token_already_used", QStringLiteral("Invalid Refresh Token: Already Used"));
    throw authError(
        400, "refresh_token_not_found", QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
}

PgResult AuthHandler::repeatedRotation(
    ServiceTransaction& transaction, const QByteArray& presented, const QByteArray& successor)
{
    SqlParams params;
    const QString sql
        = withUser("SELECT USER_COLUMNS, next.session_id::text FROM auth.refresh_tokens previous "
                   "JOIN auth.refresh_tokens next ON next.token_hash = %2 AND NOT next.revoked "
                   "AND next.session_id = previous.session_id "
                   "JOIN auth.users u ON u.id = next.user_id "
                   "WHERE previous.token_hash = %1 AND previous.revoked "
                   "AND previous.updated_at > now() - make_interval(secs => %3)")
              .arg(params.add(digest(presented)), params.add(digest(successor)),
                  params.add(QByteArray::number(qint64(m_context.config.refreshReuse.count()))));
    return transaction.exec(sql, params);
}

void AuthHandler::pkceGrant(
    const httplib::Request& request, const QJsonObject& body, httplib::Response& response)
{
    // The code is spent by this request whatever its outcome.
    SqlParams params;
    const QString sql = withUser(
        "WITH f AS (DELETE FROM auth.flow_state WHERE auth_code = %1 RETURNING *) "
        "SELECT USER_COLUMNS, f.code_challenge, f.code_challenge_method, (f.expires_at > now())::text "
        "FROM f JOIN auth.users u ON u.id = f.user_id")
                            .arg(params.add(body.value(u"auth_code").toString().toUtf8()));
    auto connection = signInConnection(request);
    ServiceTransaction transaction(*connection);
    const PgResult found = transaction.exec(sql, params);
    if (found.rows() == 0 || found.text(0, 5) != u"true") {
        transaction.commit();
        throw authError(
            404, "flow_state_not_found", QStringLiteral("invalid flow state, no valid flow state found"));
    }
    if (!challengeMatches(body.value(u"code_verifier").toString(), found.text(0, 3), found.text(0, 4))) {
        transaction.commit();
        throw authError(400, "bad_code_verifier",
            QStringLiteral("code challenge does not match previously saved code verifier"));
    }
    const QString sessionId = newSessionId();
    const QByteArray refreshToken
        = issueRefreshToken(transaction, found.text(0, 1), sessionId, SessionStart::New, randomToken());
    transaction.commit();
    replySession(found.bytes(0, 0), found.text(0, 1), found.text(0, 2), sessionId, refreshToken, response);
}

bool AuthHandler::accountExists(const QString& subject)
{
    SqlParams params;
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT FROM auth.users WHERE id::text = %1)")
                            .arg(params.add(subject.toUtf8()));
    auto connection = m_context.servicePool.acquire();
    return ServiceTransaction::run(*connection, sql, params).text(0, 0) == u"t";
}

void AuthHandler::user(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = signedInCaller(request);
    SqlParams params;
    const QString sql = withUser("SELECT USER_COLUMNS FROM auth.users u WHERE u.id = %1::uuid")
                            .arg(params.add(claims.subject.toUtf8()));
    auto connection = m_context.servicePool.acquire();
    const PgResult found = ServiceTransaction::run(*connection, sql, params);
    if (found.rows() == 0)
        throw authError(403, "user_not_found", QStringLiteral("User from sub claim in JWT does not exist"));
    HttpSupport::replyJson(response, 200, found.bytes(0, 0));
}

void AuthHandler::logout(const httplib::Request& request, httplib::Response& response)
{
    const Claims claims = signedInCaller(request);
    // scope=global (the default) ends every session of the user, local only
    // this token's, others all but this one. Their refresh tokens go with them.
    // Any other scope, or more than one, ends none: taken as the default, a
    // mistyped one would sign out every device.
    const std::string scope = request.has_param("scope") ? request.get_param_value("scope") : "global";
    if ((scope != "global" && scope != "local" && scope != "others")
        || request.get_param_value_count("scope") > 1)
        throw authError(400, "validation_failed",
            QStringLiteral("Unsupported logout scope: use global, local or others"));
    SqlParams params;
    QString sql = QStringLiteral("DELETE FROM auth.sessions WHERE user_id = %1::uuid")
                      .arg(params.add(claims.subject.toUtf8()));
    if (scope == "local")
        sql += QStringLiteral(" AND id = %1::uuid").arg(params.add(claims.sessionId.toUtf8()));
    else if (scope == "others")
        sql += QStringLiteral(" AND id <> %1::uuid").arg(params.add(claims.sessionId.toUtf8()));
    auto connection = m_context.servicePool.acquire();
    ServiceTransaction::run(*connection, sql, params);
    response.status = 204;
}

void AuthHandler::authorize(const httplib::Request&, httplib::Response&)
{
    // No browser sign-in provider is configured on this server.
    throw authError(
        400, "validation_failed", QStringLiteral("Unsupported provider: provider is not enabled"));
}
