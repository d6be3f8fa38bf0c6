#pragma once

#include "EmailAuthType.h"

#include "Veyrune/Platform/Backend/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

class AuthClient;
class UrlOpener;

// The sign-in screen's state and rules: the e-mail form with its check, the
// e-mail sign-in and sign-up, and the two browser sign-ins. The screen shows
// what it holds and hands it what the user does. It keeps no token: the
// backend client holds the session. Main thread only.
class AuthState : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinimumPasswordLength = 6;
    static inline const QString AccountCreated
        = QStringLiteral("Account created! Please check your email for verification and then sign in.");
    static inline const QString OpeningKeyring
        = QStringLiteral("Opening the system keyring to remember your sign-in...");
    static inline const QString GoogleUnavailable
        = QStringLiteral("Google sign-in not available. Please use email or Apple sign-in.");

    // redirect: where the browser sign-ins return (AuthRedirect::resolve);
    // browser: where the Apple sign-in page opens.
    AuthState(AuthClient& auth, UrlOpener& browser, QUrl redirect, QObject* parent = nullptr);
    ~AuthState() override;

    EmailAuthType emailAuthType() const { return m_emailAuthType; }
    // Switching keeps everything typed, the confirmation included.
    void setEmailAuthType(EmailAuthType type);
    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    QString confirmPassword() const { return m_confirmPassword; }
    void setConfirmPassword(const QString& confirmation);

    // An attempt runs: the actions wait and the busy row shows.
    bool isSigningIn() const { return m_isSigningIn; }
    // What the busy row says: signing in, or opening the system keyring.
    QString busyText() const;
    // A browser sign-in waits for the browser to come back; it can be given up.
    bool isWaitingForBrowser() const { return m_browserWait.has_value(); }

    // The e-mail holds an "@" and a "." anywhere; the password has six
    // characters; when signing up, the confirmation equals the password.
    // Nothing says why a form is not valid: its button stays disabled.
    static bool isAcceptableEmail(const QString& email);
    static bool isAcceptablePassword(const QString& password);
    bool isFormValid() const;

    // What the alert says: a failure, or news (the new account waits for its
    // address to be confirmed); the alert shows while there is one.
    QString message() const { return m_message; }
    bool showsMessage() const { return !m_message.isEmpty(); }
    // The alert was closed.
    void dismissMessage();

    // The submit button: the e-mail sign-in or sign-up when the form is
    // valid and no attempt runs; otherwise nothing.
    QCoro::Task<void> submit();
    QCoro::Task<void> handleEmailAuth();
    // Opens the provider's page in the browser and returns at once; the
    // program completes the sign-in when the browser comes back.
    QCoro::Task<void> performAppleOAuth();
    // Opens the provider's page and waits for the browser to come back.
    QCoro::Task<void> performGoogleOAuth();
    // Gives up a browser sign-in that waits.
    void cancelBrowserSignIn();
    // The screen became visible: a restored session signs in at once.
    void checkExistingSession();

Q_SIGNALS:
    // Anything the screen shows changed.
    void changed();
    // A sign-in finished here; the program leaves the sign-in screen.
    void signedIn();

private:
    void setSigningIn(bool signingIn);
    void setMessage(const QString& message);

    AuthClient& m_auth;
    UrlOpener& m_browser;
    const QUrl m_redirect;

    EmailAuthType m_emailAuthType = EmailAuthType::SignIn;
    QString m_email;
    QString m_password;
    QString m_confirmPassword;
    bool m_isSigningIn = false;
    std::optional<CancellationToken> m_browserWait;
    QString m_message;
};
