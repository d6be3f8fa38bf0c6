#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Backend/Pkce.h"

#include "Collect.h"
#include "Support/RecordingOpener.h"
#include "Support/SilentServer.h"

#include <QCryptographicHash>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

TEST(ClientPkce, VerifierAndChallengeFollowTheStandard)
{
    const QByteArray verifier = Pkce::makeVerifier();
    EXPECT_GE(verifier.size(), 43);
    EXPECT_LE(verifier.size(), 128);
    for (char c : verifier)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || QByteArray("-._~").contains(c)) << c;
    EXPECT_NE(Pkce::makeVerifier(), verifier);
    // base64url(SHA-256) without padding, worked out with another tool.
    EXPECT_EQ(Pkce::challenge("dBjftJeZ4CVP-mJ92K27uhbUJU1p1r_wW1gFWFOEjXk"),
        QByteArray("ngF5GsXcbwljx6u133FFr3Xht9xooA_DuaX_3QwODtc"));
}

TEST(ClientOAuth, SignInAddressCarriesProviderRedirectAndChallenge)
{
    BackendClient client(QUrl("http://127.0.0.1:9"), "anon", std::make_shared<MemorySessionStore>());
    const BackendResult<QUrl> url = client.auth().oauthSignInUrl("apple", QUrl("veyrune://auth-callback"));
    ASSERT_TRUE(url.ok());
    EXPECT_EQ(url->path(), QStringLiteral("/auth/v1/authorize"));
    const QUrlQuery query(*url);
    EXPECT_EQ(query.queryItemValue("provider"), QStringLiteral("apple"));
    EXPECT_EQ(
        query.queryItemValue("redirect_to", QUrl::FullyDecoded), QStringLiteral("veyrune://auth-callback"));
    EXPECT_EQ(query.queryItemValue("code_challenge_method"), QStringLiteral("s256"));
    EXPECT_EQ(query.queryItemValue("code_challenge").size(), 43);

    EXPECT_FALSE(client.auth().oauthSignInUrl("", QUrl("veyrune://auth-callback")).ok());
    EXPECT_FALSE(client.auth().oauthSignInUrl("apple", QUrl("no scheme")).ok());
}

TEST(ClientOAuth, CallbackErrorsAndStrayCallbacksSignNobodyIn)
{
    BackendClient client(QUrl("http://127.0.0.1:9"), "anon", std::make_shared<MemorySessionStore>());
    struct Case
    {
        const char* url;
        const char* code;
        const char* message;
    };
    const std::vector<Case> cases {
        { "veyrune://"
          "auth-callback?error=access_denied&error_code=provider_error&error_description=User%20said%20no",
            "provider_error", "User said no" },
        { "veyrune://auth-callback#error=server_error&error_description=Broken%20%2550", "server_error",
            "Broken %50" },
        { "veyrune://auth-callback", "invalid_callback", "The sign-in callback carries no code." },
        // Tokens handed over in the URL are not taken: anyone can craft such a link.
        { "veyrune://auth-callback#access_token=a.b.c&refresh_token=r&expires_in=3600", "invalid_callback",
            "The sign-in callback carries no code." },
        { "veyrune://auth-callback?code=abc", "pkce_verifier_missing",
            "No browser sign-in is waiting for this callback." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const BackendResult<Session> result = runToEnd(client.auth().sessionFromUrl(QUrl(c.url)));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, QString::fromUtf8(c.code));
        EXPECT_EQ(result.error().description(), QString::fromUtf8(c.message));
        EXPECT_FALSE(client.auth().currentUser());
    }
}

TEST(ClientOAuth, BrowserSignInWaitsForTheCallback)
{
    SilentServer server; // stands in for the auth server's redirect to the provider
    BackendClient client(QUrl(server.url()), "anon", std::make_shared<MemorySessionStore>());
    QList<QUrl> opened;
    client.auth().setUrlOpener(std::make_unique<RecordingOpener>(opened));

    std::optional<BackendResult<Session>> outcome;
    auto waiting
        = collect(client.auth().signInWithOAuth("google", QUrl("veyrune://auth-callback")), &outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    server.answerOne();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 5000));
    EXPECT_EQ(opened.first().path(), QStringLiteral("/auth/v1/authorize"));
    EXPECT_FALSE(outcome.has_value());

    const BackendResult<Session> callback = runToEnd(client.auth().sessionFromUrl(
        QUrl("veyrune://auth-callback?error=access_denied&error_description=No")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 1000));
    ASSERT_FALSE(outcome->ok());
    EXPECT_EQ(outcome->error().description(), QStringLiteral("No"));
}

TEST(ClientOAuth, CancelledBrowserSignInStopsWaiting)
{
    SilentServer server;
    BackendClient client(QUrl(server.url()), "anon", std::make_shared<MemorySessionStore>());
    QList<QUrl> opened;
    client.auth().setUrlOpener(std::make_unique<RecordingOpener>(opened));
    CancellationToken cancel;
    std::optional<BackendResult<Session>> outcome;
    auto waiting
        = collect(client.auth().signInWithOAuth("google", QUrl("veyrune://auth-callback"), cancel), &outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    server.answerOne();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 5000));
    cancel.cancel();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->error().kind, BackendError::Kind::Cancelled);
}
