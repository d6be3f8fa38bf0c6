#include "RecordingUrlOpener.h"

#include "Support/CaseName.h"
#include "Support/OfflineSession.h"
#include "Support/SilentServer.h"

#include "Veyrune/Account/State/AuthRedirect.h"
#include "Veyrune/Account/State/AuthState.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Backend/WaitQueue.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The sign-in screen's rules without a window: the form's check, the
// redirect address, and what each way of signing in leaves
// behind. The auth server is a loopback stand-in that answers when told.

namespace {

struct FormCase
{
    const char* name;
    EmailAuthType mode;
    const char* email;
    const char* password;
    const char* confirmation;
    bool valid;
};

const FormCase formCases[] = {
    { "AtWithoutDot", EmailAuthType::SignIn, "ann@example", "secret", "", false },
    { "DotWithoutAt", EmailAuthType::SignIn, "ann.example.com", "secret", "", false },
    { "DotBeforeAt", EmailAuthType::SignIn, "a.b@c", "secret", "", true },
    { "OnlyTheTwoSigns", EmailAuthType::SignIn, ".@", "secret", "", true },
    { "FiveCharacterPassword", EmailAuthType::SignIn, "ann@example.com", "12345", "", false },
    { "SixCharacterPassword", EmailAuthType::SignIn, "ann@example.com", "123456", "", true },
    // Characters as the user sees them: three faces are three, not six code units.
    { "ThreeFacesAreThreeCharacters", EmailAuthType::SignIn, "ann@example.com",
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "", false },
    { "SixAccentedLettersWithTheirMarks", EmailAuthType::SignIn, "ann@example.com",
        "e\xCC\x81"
        "e\xCC\x81"
        "e\xCC\x81"
        "e\xCC\x81"
        "e\xCC\x81"
        "e\xCC\x81",
        "", true },
    { "FiveAccentedLettersWithTheirMarks", EmailAuthType::SignIn, "ann@example.com",
        "e\xCC\x81"
        "e\xCC\x81"
        "e\xCC\x81"
        "e\xCC\x81"
        "e\xCC\x81",
        "", false },
    { "FiveCharactersSigningUp", EmailAuthType::SignUp, "ann@example.com", "12345", "12345", false },
    { "MatchingConfirmation", EmailAuthType::SignUp, "ann@example.com", "secret1", "secret1", true },
    { "ConfirmationOffByOne", EmailAuthType::SignUp, "ann@example.com", "secret1", "secret2", false },
    { "ConfirmationOffByCase", EmailAuthType::SignUp, "ann@example.com", "Secret1", "secret1", false },
    { "SignInIgnoresTheConfirmation", EmailAuthType::SignIn, "ann@example.com", "secret1", "other", true },
    { "SpacesAreSentAsTyped", EmailAuthType::SignIn, " ann@example.com ", "      ", "", true },
};

class AuthFormTest : public testing::TestWithParam<FormCase>
{ };

TEST_P(AuthFormTest, FollowsTheFormRule)
{
    const FormCase& c = GetParam();
    BackendClient client(QUrl("http://127.0.0.1:9"), "anon", std::make_shared<MemorySessionStore>());
    QList<QUrl> opened;
    RecordingUrlOpener browser(&opened);
    AuthState state(client.auth(), browser, AuthRedirect::Fallback);
    state.setEmailAuthType(c.mode);
    state.setEmail(QString::fromUtf8(c.email));
    state.setPassword(QString::fromUtf8(c.password));
    state.setConfirmPassword(QString::fromUtf8(c.confirmation));
    EXPECT_EQ(state.isFormValid(), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, AuthFormTest, testing::ValuesIn(formCases), CaseName {});

TEST(AuthRedirectTest, AConfiguredAddressIsUsedOnlyWhenItParses)
{
    EXPECT_EQ(AuthRedirect::resolve(std::nullopt), QUrl("veyrune://auth-callback"));
    EXPECT_EQ(AuthRedirect::resolve(QString()), AuthRedirect::Fallback);
    EXPECT_EQ(AuthRedirect::resolve(QStringLiteral("no scheme here")), AuthRedirect::Fallback);
    EXPECT_EQ(AuthRedirect::resolve(QStringLiteral("http://[::1")), AuthRedirect::Fallback);
    EXPECT_EQ(AuthRedirect::resolve(QStringLiteral("veyrune-dev://auth-callback")),
        QUrl("veyrune-dev://auth-callback"));
}

class AuthStateTest : public testing::Test
{
protected:
    AuthStateTest()
    {
        Log::setSink([this](const QString& line) { logged.append(line); });
    }
    ~AuthStateTest() override { Log::setSink({}); }

    void fill(EmailAuthType mode)
    {
        state.setEmailAuthType(mode);
        state.setEmail(QStringLiteral("new@example.com"));
        state.setPassword(QStringLiteral("secret123"));
        state.setConfirmPassword(QStringLiteral("secret123"));
    }

    SilentServer server;
    BackendClient client { QUrl(server.url()), "anon", std::make_shared<MemorySessionStore>() };
    QList<QUrl> opened;
    RecordingUrlOpener browser { &opened };
    AuthState state { client.auth(), browser, AuthRedirect::Fallback };
    QStringList logged;
};

// A keyring that asks its user for a password before it stores anything, and
// that the user may refuse to open: the session then lives for this run only.
class AskingKeyring : public MemorySessionStore
{
public:
    QCoro::Task<void> save(QByteArray session) override
    {
        co_await unlocked.wait();
        co_await MemorySessionStore::save(std::move(session));
    }
    bool remembers() const override { return !refused; }

    WaitQueue unlocked;
    bool refused = false;
};

TEST(AuthKeyringTest, TheBusyRowSaysTheKeyringIsOpeningAndARefusalIsKnown)
{
    SilentServer server;
    auto keyring = std::make_shared<AskingKeyring>();
    BackendClient client { QUrl(server.url()), "anon", keyring };
    QList<QUrl> opened;
    RecordingUrlOpener browser { &opened };
    AuthState state { client.auth(), browser, AuthRedirect::Fallback };
    state.setEmail(QStringLiteral("ada@example.test"));
    state.setPassword(QStringLiteral("secret123"));
    QSignalSpy signedIn(&state, &AuthState::signedIn);

    auto running = state.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    EXPECT_EQ(state.busyText(), u"Signing in...");
    server.answerOne(offlineSession(QUuid::createUuid()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.auth().isStoringSession(); }, 5000));
    EXPECT_TRUE(state.isSigningIn());
    EXPECT_EQ(state.busyText(), AuthState::OpeningKeyring);

    keyring->refused = true;
    keyring->unlocked.wakeAll();
    QCoro::waitFor(std::move(running));
    EXPECT_EQ(signedIn.count(), 1) << "a refused keyring still signs in, for this run";
    EXPECT_FALSE(client.auth().remembersSession());
    EXPECT_TRUE(client.auth().currentUser().has_value());
}

TEST_F(AuthStateTest, AnInvalidFormSendsNothingAndSaysNothing)
{
    state.setEmailAuthType(EmailAuthType::SignUp);
    state.setEmail(QStringLiteral("ann@example"));
    state.setPassword(QStringLiteral("12345"));
    state.setConfirmPassword(QStringLiteral("1234"));
    QCoro::waitFor(state.submit());
    EXPECT_EQ(server.waitingRequests(), 0) << "an invalid form sends nothing";
    EXPECT_FALSE(state.isSigningIn());
    EXPECT_FALSE(state.showsMessage()) << "no alert explains it";
}

TEST_F(AuthStateTest, SwitchingFormsKeepsWhatWasTyped)
{
    fill(EmailAuthType::SignUp);
    state.setConfirmPassword(QStringLiteral("typed once"));
    state.setEmailAuthType(EmailAuthType::SignIn);
    state.setEmailAuthType(EmailAuthType::SignUp);
    EXPECT_EQ(state.confirmPassword(), u"typed once");
    EXPECT_EQ(state.email(), u"new@example.com");
}

// A backend that confirms addresses first answers the sign-up with the user
// alone; the form turns to signing in, with everything still filled in.
TEST_F(AuthStateTest, ASignUpAwaitingConfirmationSaysSoAndTurnsToSigningIn)
{
    fill(EmailAuthType::SignUp);
    QSignalSpy signedIn(&state, &AuthState::signedIn);
    auto running = state.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    EXPECT_TRUE(state.isSigningIn());
    EXPECT_FALSE(state.showsMessage());
    server.answerOne(R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","email":"new@example.com"})");
    QCoro::waitFor(std::move(running));

    EXPECT_FALSE(state.isSigningIn());
    EXPECT_EQ(state.emailAuthType(), EmailAuthType::SignIn);
    EXPECT_EQ(state.message(), AuthState::AccountCreated);
    EXPECT_EQ(state.email(), u"new@example.com");
    EXPECT_EQ(state.password(), u"secret123");
    EXPECT_EQ(signedIn.count(), 0);
}

TEST_F(AuthStateTest, TheAppleSignInOpensTheBrowserAndStopsWaiting)
{
    auto running = state.performAppleOAuth();
    // The auth server is asked first whether it offers the provider.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    EXPECT_TRUE(state.isSigningIn());
    EXPECT_TRUE(opened.isEmpty());
    server.answerOne();
    QCoro::waitFor(std::move(running));
    EXPECT_FALSE(state.isSigningIn()) << "the screen does not wait for the browser";

    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), u"/auth/v1/authorize");
    EXPECT_TRUE(opened[0].query().contains(u"provider=apple"));
    EXPECT_TRUE(opened[0].query().contains(u"redirect_to=veyrune"));
    EXPECT_FALSE(state.showsMessage());
    EXPECT_EQ(logged.first(), u"performAppleOAuth called - starting OAuth flow");
    EXPECT_TRUE(logged.contains(u"Redirect URL: veyrune://auth-callback"));
    EXPECT_EQ(logged.last(), u"Browser opened: true");
}

TEST_F(AuthStateTest, GivingUpTheGoogleSignInSaysItIsNotAvailable)
{
    client.auth().setUrlOpener(std::make_unique<RecordingUrlOpener>(&opened));
    QSignalSpy signedIn(&state, &AuthState::signedIn);
    auto running = state.performGoogleOAuth();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    server.answerOne();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 5000));
    EXPECT_TRUE(state.isSigningIn());
    EXPECT_TRUE(state.isWaitingForBrowser());

    state.cancelBrowserSignIn();
    QCoro::waitFor(std::move(running));
    EXPECT_FALSE(state.isSigningIn());
    EXPECT_FALSE(state.isWaitingForBrowser());
    EXPECT_EQ(state.message(), AuthState::GoogleUnavailable);
    EXPECT_EQ(signedIn.count(), 0);
}

TEST_F(AuthStateTest, AStateGoneBeforeTheAnswerIsLeftAlone)
{
    auto gone = std::make_unique<AuthState>(client.auth(), browser, AuthRedirect::Fallback);
    gone->setEmail(QStringLiteral("ann@example.com"));
    gone->setPassword(QStringLiteral("secret123"));
    auto running = gone->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    gone.reset();
    server.answerOne(R"({"error":"invalid_grant"})");
    QCoro::waitFor(std::move(running));
    SUCCEED() << "the answer found the screen gone and changed nothing";
}

} // namespace
