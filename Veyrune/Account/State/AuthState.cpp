#include "AuthState.h"

#include "Veyrune/Platform/Backend/AuthClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"

#include <QPointer>
#include <QTextBoundaryFinder>

AuthState::AuthState(AuthClient& auth, UrlOpener& browser, QUrl redirect, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_browser(browser)
    , m_redirect(std::move(redirect))
{
    connect(&m_auth, &AuthClient::storingSessionChanged, this, [this] {
        if (m_isSigningIn)
            Q_EMIT changed();
    });
}

QString AuthState::busyText() const
{
    // The system keyring may be asking for its password in a window of its
    // own: the user should know what that window is about.
    return m_auth.isStoringSession() ? OpeningKeyring : QStringLiteral("Signing in...");
}

// A browser sign-in still waiting ends when the browser comes back (the
// program completes it) and then finds this state gone.
AuthState::~AuthState() = default;

void AuthState::setEmailAuthType(EmailAuthType type)
{
    if (type == m_emailAuthType)
        return;
    m_emailAuthType = type;
    Q_EMIT changed();
}

void AuthState::setEmail(const QString& email)
{
    if (email == m_email)
        return;
    m_email = email;
    Q_EMIT changed();
}

void AuthState::setPassword(const QString& password)
{
    if (password == m_password)
        return;
    m_password = password;
    Q_EMIT changed();
}

void AuthState::setConfirmPassword(const QString& confirmation)
{
    if (confirmation == m_confirmPassword)
        return;
    m_confirmPassword = confirmation;
    Q_EMIT changed();
}

bool AuthState::isAcceptableEmail(const QString& email)
{
    return email.contains(u'@') && email.contains(u'.');
}

bool AuthState::isAcceptablePassword(const QString& password)
{
    // Characters as the user sees them: a face or an accented letter is one,
    // however many code units it takes.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, password);
    qsizetype characters = 0;
    while (graphemes.toNextBoundary() > 0)
        ++characters;
    return characters >= MinimumPasswordLength;
}

bool AuthState::isFormValid() const
{
    return isAcceptableEmail(m_email) && isAcceptablePassword(m_password)
        && (m_emailAuthType == EmailAuthType::SignIn || m_confirmPassword == m_password);
}

void AuthState::dismissMessage()
{
    setMessage({});
}

void AuthState::setMessage(const QString& message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT changed();
}

void AuthState::setSigningIn(bool signingIn)
{
    if (signingIn == m_isSigningIn)
        return;
    m_isSigningIn = signingIn;
    Q_EMIT changed();
}

QCoro::Task<void> AuthState::submit()
{
    if (m_isSigningIn || !isFormValid())
        co_return;
    co_await handleEmailAuth();
}

QCoro::Task<void> AuthState::handleEmailAuth()
{
    setSigningIn(true);
    setMessage({});
    // The screen may be gone when the answer comes: its user signed in, or
    // the window closed.
    QPointer<AuthState> self(this);
    if (m_emailAuthType == EmailAuthType::SignIn) {
        const auto session = co_await m_auth.signIn(m_email, m_password);
        if (!self)
            co_return;
        if (!session)
            setMessage(session.error().description());
        setSigningIn(false);
        if (session)
            Q_EMIT signedIn();
        co_return;
    }
    const auto signUp = co_await m_auth.signUp(m_email, m_password);
    if (!self)
        co_return;
    if (!signUp) {
        setMessage(signUp.error().description());
    } else if (!signUp->session) {
        m_emailAuthType = EmailAuthType::SignIn;
        setMessage(AccountCreated);
    }
    setSigningIn(false);
    if (signUp && signUp->session)
        Q_EMIT signedIn();
}

QCoro::Task<void> AuthState::performAppleOAuth()
{
    setSigningIn(true);
    setMessage({});
    Log::write(QStringLiteral("performAppleOAuth called - starting OAuth flow"));
    Log::write(QStringLiteral("Redirect URL: ") + m_redirect.toString());
    QPointer<AuthState> self(this);
    const auto page = co_await m_auth.checkedOAuthSignInUrl(QStringLiteral("apple"), m_redirect);
    if (!self)
        co_return;
    if (!page) {
        Log::write(QStringLiteral("OAuth error: ") + page.error().description());
        setMessage(QStringLiteral("OAuth Error: ") + page.error().description());
        setSigningIn(false);
        co_return;
    }
    Log::write(QStringLiteral("OAuth URL: ") + page->toString());
    const bool opened = m_browser.open(*page);
    Log::write(
        QStringLiteral("Browser opened: ") + (opened ? QStringLiteral("true") : QStringLiteral("false")));
    // The program completes the sign-in when the browser comes back; this
    // screen does not wait for it.
    setSigningIn(false);
}

QCoro::Task<void> AuthState::performGoogleOAuth()
{
    setSigningIn(true);
    setMessage({});
    const CancellationToken wait;
    m_browserWait = wait;
    Q_EMIT changed();
    QPointer<AuthState> self(this);
    const auto session = co_await m_auth.signInWithOAuth(QStringLiteral("google"), m_redirect, wait);
    if (!self)
        co_return;
    m_browserWait.reset();
    if (!session)
        setMessage(GoogleUnavailable);
    setSigningIn(false);
    Q_EMIT changed();
    if (session)
        Q_EMIT signedIn();
}

void AuthState::cancelBrowserSignIn()
{
    if (!m_browserWait)
        return;
    // The waiting sign-in resumes inside cancel() and drops the stored token.
    CancellationToken wait = *m_browserWait;
    wait.cancel();
}

void AuthState::checkExistingSession()
{
    if (m_auth.currentUser())
        Q_EMIT signedIn();
}
