#pragma once

#include "BackendHttp.h"
#include "BackendResult.h"
#include "CancellationToken.h"
#include "Session.h"
#include "SignUpResult.h"
#include "WaitQueue.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

class RequestQueue;
class SessionStore;
class UrlOpener;

// Sign-up, sign-in (e-mail and password, or the browser with PKCE), the
// session and its refresh, and sign-out. The session is kept in the given
// store, so it survives a restart; tokens are never logged.
class AuthClient : public QObject
{
    Q_OBJECT

public:
    // A call made with less than this left on the access token refreshes first.
    static constexpr qint64 RefreshMarginSeconds = 60;

    // Why the server ended this computer's session: a sign-out or password
    // change elsewhere (or a cause the server no longer tells), or the
    // account was deleted.
    enum class SessionEnd { elsewhere, accountDeleted };
    Q_ENUM(SessionEnd)

    AuthClient(QUrl baseUrl, QString apiKey, RequestQueue& queue, std::shared_ptr<SessionStore> store,
        QObject* parent = nullptr);
    ~AuthClient() override;

    // Where the browser sign-in opens its page; the program hands in the
    // desktop's browser. Without one, that sign-in reports the browser missing.
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);

    // Reads the stored session; the program awaits it once at start-up.
    QCoro::Task<void> restoreSession();

    // The user of the current session, without a network call.
    std::optional<User> currentUser() const;
    // That user's id: the one answer to "who is signed in" for every caller.
    std::optional<QUuid> currentUserId() const;
    std::optional<Session> currentSession() const { return m_session; }

    QCoro::Task<BackendResult<SignUpResult>> signUp(
        QString email, QString password, QJsonObject metadata = {});
    QCoro::Task<BackendResult<Session>> signIn(QString email, QString password);

    // The auth server's sign-in page for provider, returning to redirectTo;
    // remembers the PKCE verifier for the callback.
    BackendResult<QUrl> oauthSignInUrl(const QString& provider, const QUrl& redirectTo);
    // That page, once the auth server has shown it offers the provider: a
    // provider it does not offer is its error here, rather than a page of
    // JSON in the user's browser.
    QCoro::Task<BackendResult<QUrl>> checkedOAuthSignInUrl(
        QString provider, QUrl redirectTo, CancellationToken cancel = {});
    // Opens that page in the browser and waits until sessionFromUrl() has
    // completed the callback (or the token is cancelled).
    QCoro::Task<BackendResult<Session>> signInWithOAuth(
        QString provider, QUrl redirectTo, CancellationToken cancel = {});
    // Completes a browser sign-in from its callback URL ("...?code=...").
    QCoro::Task<BackendResult<Session>> sessionFromUrl(QUrl url);

    // A new access token now; concurrent calls share one request.
    QCoro::Task<BackendResult<Session>> refreshSession();
    // The account as the server knows it now.
    QCoro::Task<BackendResult<User>> fetchUser();
    // Ends the session here at once and revokes it on the server; the
    // account's sessions on other computers go on. An error means only that
    // the server could not be told.
    QCoro::Task<BackendResult<void>> signOut();

    // For the client's own requests: a fresh access token, or none when
    // signed out.
    QCoro::Task<BackendResult<std::optional<QString>>> accessToken();
    // After the server refused `rejected`: a newer token, or none.
    QCoro::Task<std::optional<QString>> tokenAfterRejection(QString rejected);

    // The session is being written to its store: on a desktop whose keyring
    // is locked, the system may be asking the user for its password now.
    bool isStoringSession() const { return m_persisting; }
    // Whether the session outlives this run; false when the store could keep
    // it in memory only (no keyring, or the user refused to open it).
    bool remembersSession() const;

Q_SIGNALS:
    void sessionChanged();
    // The server refused the session for good, and it is gone from here.
    void sessionEnded(AuthClient::SessionEnd why);
    void storingSessionChanged(bool storing);

private:
    QCoro::Task<BackendResult<QJsonObject>> post(
        QByteArray path, BackendHttp::QueryItems query, QJsonObject body, QString bearer);
    QCoro::Task<BackendResult<Session>> startSession(BackendResult<QJsonObject> answer);
    QCoro::Task<BackendResult<Session>> exchangeCode(QString code);
    // Asked with the refused session's access token while it is still good.
    QCoro::Task<SessionEnd> whyEnded(Session refused);
    QCoro::Task<void> setSession(std::optional<Session> session);
    QCoro::Task<void> persist();
    void finishBrowserSignIn(const BackendResult<Session>& result);

    QUrl m_baseUrl;
    QString m_apiKey;
    RequestQueue& m_queue;
    std::shared_ptr<SessionStore> m_store;
    std::unique_ptr<UrlOpener> m_opener;

    std::optional<Session> m_session;
    quint64 m_generation = 0; // moves on every change of session

    bool m_refreshing = false;
    std::optional<BackendResult<Session>> m_lastRefresh;
    WaitQueue m_refreshWaiters;

    bool m_persisting = false;
    bool m_persistPending = false;
    WaitQueue m_persistWaiters;

    QByteArray m_codeVerifier;
    std::optional<BackendResult<Session>> m_browserSignIn;
    WaitQueue m_browserWaiters;
};
