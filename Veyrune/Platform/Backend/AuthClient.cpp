#include "AuthClient.h"

#include "BackendHttp.h"
#include "Pkce.h"
#include "RequestQueue.h"
#include "SessionStore.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace {

BackendError notSignedIn()
{
    return BackendError::auth(QStringLiteral("not_signed_in"), QStringLiteral("Not signed in."));
}

// A refresh the server refused for good (revoked or unknown token), as opposed
// to one that did not reach it or was only turned away for now.
bool isFinalRefusal(const BackendError& error)
{
    const int status = error.httpStatus;
    return error.isHttp() && status >= 400 && status < 500 && status != 408 && status != 429;
}

// Callback parameters arrive in the query (PKCE) or, for errors, sometimes in the fragment.
QUrlQuery callbackParameters(const QUrl& url)
{
    QUrlQuery parameters(url);
    const QUrlQuery fragment(url.fragment(QUrl::FullyEncoded));
    for (const auto& [key, value] : fragment.queryItems(QUrl::FullyEncoded)) {
        if (!parameters.hasQueryItem(key))
            parameters.addQueryItem(key, value);
    }
    return parameters;
}

BackendHttp::QueryItems grant(const QString& type)
{
    return { { QStringLiteral("grant_type"), type } };
}

} // namespace

AuthClient::AuthClient(
    QUrl baseUrl, QString apiKey, RequestQueue& queue, std::shared_ptr<SessionStore> store, QObject* parent)
    : QObject(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_apiKey(std::move(apiKey))
    , m_queue(queue)
    , m_store(std::move(store))
{ }

AuthClient::~AuthClient() = default;

void AuthClient::setUrlOpener(std::unique_ptr<UrlOpener> opener)
{
    m_opener = std::move(opener);
}

std::optional<User> AuthClient::currentUser() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->user;
}

std::optional<QUuid> AuthClient::currentUserId() const
{
    if (!m_session || m_session->user.id.isNull())
        return std::nullopt;
    return m_session->user.id;
}

QCoro::Task<void> AuthClient::restoreSession()
{
    const quint64 generation = m_generation;
    const std::optional<QByteArray> stored = co_await m_store->load();
    // A sign-in that finished while the keyring answered wins.
    if (!stored || generation != m_generation)
        co_return;
    const auto session = Session::fromJson(QJsonDocument::fromJson(*stored).object(), Clock::now());
    if (!session)
        co_return;
    m_session = session;
    ++m_generation;
    Q_EMIT sessionChanged();
}

QCoro::Task<BackendResult<SignUpResult>> AuthClient::signUp(
    QString email, QString password, QJsonObject metadata)
{
    QJsonObject body { { QStringLiteral("email"), email }, { QStringLiteral("password"), password } };
    if (!metadata.isEmpty())
        body.insert(QStringLiteral("data"), metadata);
    const BackendResult<QJsonObject> answer
        = co_await post(QByteArrayLiteral("/auth/v1/signup"), BackendHttp::QueryItems(), body, m_apiKey);
    if (!answer)
        co_return answer.error();
    if (answer->contains(QLatin1String("access_token"))) {
        const BackendResult<Session> session = co_await startSession(*answer);
        if (!session)
            co_return session.error();
        co_return SignUpResult { session->user, *session };
    }
    // Confirmation pending: the service answers with the user alone.
    const auto user = User::fromJson(*answer);
    if (!user)
        co_return BackendError::decoding(QStringLiteral("The sign-up answer carries no user."));
    co_return SignUpResult { *user, std::nullopt };
}

QCoro::Task<BackendResult<Session>> AuthClient::signIn(QString email, QString password)
{
    const QJsonObject body { { QStringLiteral("email"), email }, { QStringLiteral("password"), password } };
    const BackendResult<QJsonObject> answer = co_await post(
        QByteArrayLiteral("/auth/v1/token"), grant(QStringLiteral("password")), body, m_apiKey);
    co_return co_await startSession(answer);
}

BackendResult<QUrl> AuthClient::oauthSignInUrl(const QString& provider, const QUrl& redirectTo)
{
    if (provider.isEmpty())
        return BackendError::auth(
            QStringLiteral("validation_failed"), QStringLiteral("No sign-in provider given."));
    if (!redirectTo.isValid() || redirectTo.scheme().isEmpty())
        return BackendError::auth(
            QStringLiteral("validation_failed"), QStringLiteral("Invalid redirect URL."));
    m_codeVerifier = Pkce::makeVerifier();
    return BackendHttp::endpoint(m_baseUrl, "/auth/v1/authorize",
        {
            { QStringLiteral("provider"), provider },
            { QStringLiteral("redirect_to"), redirectTo.toString(QUrl::FullyEncoded) },
            { QStringLiteral("code_challenge"), QString::fromLatin1(Pkce::challenge(m_codeVerifier)) },
            { QStringLiteral("code_challenge_method"), QStringLiteral("s256") },
        });
}

QCoro::Task<BackendResult<QUrl>> AuthClient::checkedOAuthSignInUrl(
    QString provider, QUrl redirectTo, CancellationToken cancel)
{
    const BackendResult<QUrl> page = oauthSignInUrl(provider, redirectTo);
    if (!page)
        co_return page.error();
    // The auth server refuses an unknown provider with an error page; a
    // working provider answers with a redirect.
    HttpRequest probe = BackendHttp::request("GET", *page, m_apiKey, m_apiKey);
    probe.redirects = HttpRequest::Redirects::Keep;
    const BackendResult<HttpResponse> answer = co_await m_queue.send(probe, cancel);
    if (!answer)
        co_return answer.error();
    if (answer->status >= 400)
        co_return BackendError::fromHttp(answer->status, answer->body);
    co_return *page;
}

QCoro::Task<BackendResult<Session>> AuthClient::signInWithOAuth(
    QString provider, QUrl redirectTo, CancellationToken cancel)
{
    const BackendResult<QUrl> page = co_await checkedOAuthSignInUrl(provider, redirectTo, cancel);
    if (!page)
        co_return page.error();
    if (!m_opener || !m_opener->open(*page))
        co_return BackendError::auth(
            QStringLiteral("browser_unavailable"), QStringLiteral("Could not open the browser."));
    m_browserSignIn.reset();
    if (!co_await m_browserWaiters.wait(cancel))
        co_return BackendError::cancelled();
    // A copy: co_return moves from a non-const lvalue, and others may read it too.
    const BackendResult<Session> outcome = *m_browserSignIn;
    co_return outcome;
}

QCoro::Task<BackendResult<Session>> AuthClient::sessionFromUrl(QUrl url)
{
    const QUrlQuery parameters = callbackParameters(url);
    BackendResult<Session> result = BackendError::auth(
        QStringLiteral("invalid_callback"), QStringLiteral("The sign-in callback carries no code."));
    if (parameters.hasQueryItem(QStringLiteral("error"))) {
        const QString code = parameters.queryItemValue(QStringLiteral("error_code"), QUrl::FullyDecoded);
        const QString error = parameters.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
        const QString description
            = parameters.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
        result
            = BackendError::auth(code.isEmpty() ? error : code, description.isEmpty() ? error : description);
    } else if (parameters.hasQueryItem(QStringLiteral("code"))) {
        // Tokens handed over in the URL itself are not taken: anyone can make
        // such a link and sign this program into their account.
        result = co_await exchangeCode(parameters.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded));
    }
    finishBrowserSignIn(result);
    co_return result;
}

QCoro::Task<BackendResult<Session>> AuthClient::exchangeCode(QString code)
{
    if (m_codeVerifier.isEmpty()) {
        co_return BackendError::auth(QStringLiteral("pkce_verifier_missing"),
            QStringLiteral("No browser sign-in is waiting for this callback."));
    }
    // A code is good for one exchange, whatever its outcome.
    const QByteArray verifier = std::exchange(m_codeVerifier, {});
    const QJsonObject body {
        { QStringLiteral("auth_code"), code },
        { QStringLiteral("code_verifier"), QString::fromLatin1(verifier) },
    };
    const BackendResult<QJsonObject> answer
        = co_await post(QByteArrayLiteral("/auth/v1/token"), grant(QStringLiteral("pkce")), body, m_apiKey);
    co_return co_await startSession(answer);
}

void AuthClient::finishBrowserSignIn(const BackendResult<Session>& result)
{
    m_browserSignIn = result;
    m_browserWaiters.wakeAll();
}

QCoro::Task<BackendResult<Session>> AuthClient::refreshSession()
{
    if (m_refreshing) {
        co_await m_refreshWaiters.wait();
        const BackendResult<Session> shared = *m_lastRefresh; // every waiter reads it
        co_return shared;
    }
    if (!m_session)
        co_return notSignedIn();

    m_refreshing = true;
    const quint64 generation = m_generation;
    const QJsonObject body { { QStringLiteral("refresh_token"), m_session->refreshToken } };
    const BackendResult<QJsonObject> answer = co_await post(
        QByteArrayLiteral("/auth/v1/token"), grant(QStringLiteral("refresh_token")), body, m_apiKey);

    BackendResult<Session> result = notSignedIn();
    if (generation != m_generation) {
        // Signed out or in again meanwhile: that session stands.
        if (m_session)
            result = *m_session;
    } else if (!answer) {
        result = answer.error();
        if (isFinalRefusal(answer.error())) {
            const SessionEnd why = co_await whyEnded(*m_session);
            Log::line(u"[Auth]", Log::Marker::Warning,
                QStringLiteral("Session could not be refreshed (%1%2); signed out")
                    .arg(answer.error().code,
                        why == SessionEnd::accountDeleted ? QStringLiteral(", the account is gone")
                                                          : QString()));
            // Signed out or in again while the server was asked: that session stands.
            if (generation == m_generation) {
                co_await setSession(std::nullopt);
                Q_EMIT sessionEnded(why);
            }
        }
    } else {
        result = co_await startSession(*answer);
    }

    m_lastRefresh = result;
    m_refreshing = false;
    m_refreshWaiters.wakeAll();
    co_return result;
}

QCoro::Task<AuthClient::SessionEnd> AuthClient::whyEnded(Session refused)
{
    // The refresh answer is the same either way; the user endpoint tells a
    // deleted account apart while the last access token is good.
    if (refused.expiresWithin(0, Clock::now()))
        co_return SessionEnd::elsewhere;
    const BackendResult<HttpResponse> response = co_await m_queue.send(BackendHttp::request(
        "GET", BackendHttp::endpoint(m_baseUrl, "/auth/v1/user"), m_apiKey, refused.accessToken));
    const BackendResult<QJsonValue> json = BackendHttp::jsonResult(response);
    if (!json && json.error().code == u"user_not_found")
        co_return SessionEnd::accountDeleted;
    co_return SessionEnd::elsewhere;
}

QCoro::Task<BackendResult<std::optional<QString>>> AuthClient::accessToken()
{
    if (!m_session)
        co_return std::optional<QString>();
    if (!m_session->expiresWithin(RefreshMarginSeconds, Clock::now()))
        co_return std::optional<QString>(m_session->accessToken);
    const BackendResult<Session> refreshed = co_await refreshSession();
    if (refreshed)
        co_return std::optional<QString>(refreshed->accessToken);
    // Unreachable server: a token with time left still serves.
    if (!isFinalRefusal(refreshed.error()) && m_session && !m_session->expiresWithin(0, Clock::now()))
        co_return std::optional<QString>(m_session->accessToken);
    co_return refreshed.error();
}

QCoro::Task<std::optional<QString>> AuthClient::tokenAfterRejection(QString rejected)
{
    if (!m_session)
        co_return std::nullopt;
    if (m_session->accessToken != rejected)
        co_return std::optional<QString>(m_session->accessToken);
    const BackendResult<Session> refreshed = co_await refreshSession();
    if (!refreshed)
        co_return std::nullopt;
    co_return refreshed->accessToken;
}

QCoro::Task<BackendResult<User>> AuthClient::fetchUser()
{
    const BackendResult<std::optional<QString>> token = co_await accessToken();
    if (!token)
        co_return token.error();
    if (!token->has_value())
        co_return notSignedIn();
    const BackendResult<HttpResponse> response = co_await m_queue.send(
        BackendHttp::request("GET", BackendHttp::endpoint(m_baseUrl, "/auth/v1/user"), m_apiKey, **token));
    const BackendResult<QJsonValue> json = BackendHttp::jsonResult(response);
    if (!json)
        co_return json.error();
    const auto user = User::fromJson(json->toObject());
    if (!user)
        co_return BackendError::decoding(QStringLiteral("The user answer carries no id."));
    co_return *user;
}

QCoro::Task<BackendResult<void>> AuthClient::signOut()
{
    if (!m_session)
        co_return BackendResult<void>();
    const QString token = m_session->accessToken;
    co_await setSession(std::nullopt);
    // Signing out here signs out here: the account's other computers keep their sessions.
    HttpRequest request = BackendHttp::request("POST",
        BackendHttp::endpoint(
            m_baseUrl, "/auth/v1/logout", { { QStringLiteral("scope"), QStringLiteral("local") } }),
        m_apiKey, token);
    const BackendResult<HttpResponse> response = co_await m_queue.send(request);
    if (!response)
        co_return response.error();
    // Already ended on the server (expired or revoked token): nothing left to do.
    const int status = response->status;
    if (response->isSuccess() || status == 401 || status == 403 || status == 404)
        co_return BackendResult<void>();
    co_return BackendError::fromHttp(status, response->body);
}

QCoro::Task<BackendResult<QJsonObject>> AuthClient::post(
    QByteArray path, BackendHttp::QueryItems query, QJsonObject body, QString bearer)
{
    HttpRequest request
        = BackendHttp::request("POST", BackendHttp::endpoint(m_baseUrl, path, query), m_apiKey, bearer);
    BackendHttp::setJsonBody(request, body);
    const BackendResult<QJsonValue> json = BackendHttp::jsonResult(co_await m_queue.send(request));
    if (!json)
        co_return json.error();
    if (!json->isObject())
        co_return BackendError::decoding(QStringLiteral("The auth service's answer is not an object."));
    co_return json->toObject();
}

QCoro::Task<BackendResult<Session>> AuthClient::startSession(BackendResult<QJsonObject> answer)
{
    if (!answer)
        co_return answer.error();
    const auto session = Session::fromJson(*answer, Clock::now());
    if (!session)
        co_return BackendError::decoding(QStringLiteral("The auth service's answer carries no session."));
    co_await setSession(session);
    co_return *session;
}

QCoro::Task<void> AuthClient::setSession(std::optional<Session> session)
{
    m_session = std::move(session);
    ++m_generation;
    Q_EMIT sessionChanged();
    co_await persist();
}

// Writes the latest session, one write at a time, so that an older session
// can never land in the store after a newer one (its refresh token is revoked).
QCoro::Task<void> AuthClient::persist()
{
    m_persistPending = true;
    if (m_persisting) {
        co_await m_persistWaiters.wait();
        co_return;
    }
    m_persisting = true;
    Q_EMIT storingSessionChanged(true);
    while (m_persistPending) {
        m_persistPending = false;
        if (m_session)
            co_await m_store->save(QJsonDocument(m_session->toJson()).toJson(QJsonDocument::Compact));
        else
            co_await m_store->clear();
    }
    m_persisting = false;
    Q_EMIT storingSessionChanged(false);
    m_persistWaiters.wakeAll();
}

bool AuthClient::remembersSession() const
{
    return m_store->remembers();
}
