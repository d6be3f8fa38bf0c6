#include "Collect.h"
#include "LiveBackend.h"

#include "Veyrune/Platform/Backend/KeychainSessionStore.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <array>

#include <gtest/gtest.h>

using namespace LiveBackend;

namespace {

QJsonObject goalRow(const QUuid& userId, const QString& title)
{
    return QJsonObject {
        { "id", uuidText(QUuid::createUuid()) },
        { "user_id", uuidText(userId) },
        { "title", title },
    };
}

// Whether the client can read and write as its user.
void expectWorkingSession(BackendClient& client)
{
    const QUuid userId = client.auth().currentUser()->id;
    const BackendResult<QJsonArray> inserted
        = runToEnd(client.from("goals").insert(goalRow(userId, "check")).select("id").rows());
    ASSERT_TRUE(inserted.ok()) << inserted.error().description().toStdString();
    EXPECT_EQ(inserted->size(), 1);
}

class NeverOpens : public UrlOpener
{
public:
    bool open(const QUrl&) override
    {
        ADD_FAILURE() << "the browser must not open for a refused provider";
        return false;
    }
};

class ClientAuth : public ::testing::Test
{
protected:
    void TearDown() override { Clock::reset(); }
};

} // namespace

TEST_F(ClientAuth, SignUpSignInWrongPasswordAndSignOut)
{
    auto client = LiveBackend::client();
    const QString email = uniqueEmail();
    const BackendResult<SignUpResult> signUp = runToEnd(client->auth().signUp(email, password));
    ASSERT_TRUE(signUp.ok()) << signUp.error().description().toStdString();
    ASSERT_TRUE(signUp->session);
    EXPECT_EQ(signUp->user.email, email);
    ASSERT_TRUE(client->auth().currentUser());
    EXPECT_EQ(client->auth().currentUser()->id, signUp->user.id);
    EXPECT_EQ(client->auth().currentUserId(), signUp->user.id);

    const BackendResult<SignUpResult> again = runToEnd(client->auth().signUp(email, password));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, QStringLiteral("user_already_exists"));

    auto other = LiveBackend::client();
    const BackendResult<Session> wrong
        = runToEnd(other->auth().signIn(email, QStringLiteral("wrong password")));
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().httpStatus, 400);
    EXPECT_EQ(wrong.error().code, QStringLiteral("invalid_credentials"));
    EXPECT_EQ(wrong.error().description(), QStringLiteral("Invalid login credentials"));
    EXPECT_FALSE(other->auth().currentUser());
    EXPECT_FALSE(other->auth().currentUserId());

    const BackendResult<Session> signIn = runToEnd(other->auth().signIn(email, password));
    ASSERT_TRUE(signIn.ok()) << signIn.error().description().toStdString();
    EXPECT_EQ(other->auth().currentUser()->id, signUp->user.id);
    EXPECT_EQ(other->auth().currentUserId(), signUp->user.id);
    const BackendResult<User> fetched = runToEnd(other->auth().fetchUser());
    ASSERT_TRUE(fetched.ok());
    EXPECT_EQ(fetched->id, signUp->user.id);

    const QString oldRefreshToken = signIn->refreshToken;
    const BackendResult<void> signOut = runToEnd(other->auth().signOut());
    EXPECT_TRUE(signOut.ok()) << signOut.error().description().toStdString();
    EXPECT_FALSE(other->auth().currentUser());
    EXPECT_FALSE(other->auth().currentUserId());
    EXPECT_FALSE(runToEnd(other->auth().refreshSession()).ok());
    EXPECT_FALSE(runToEnd(other->auth().fetchUser()).ok());

    // The server ended that session too: its refresh token no longer works.
    auto store = std::make_shared<MemorySessionStore>();
    Session revoked = *signIn;
    runToEnd(store->save(QJsonDocument(revoked.toJson()).toJson()));
    auto third = LiveBackend::client(store);
    runToEnd(third->auth().restoreSession());
    const BackendResult<Session> refreshed = runToEnd(third->auth().refreshSession());
    ASSERT_FALSE(refreshed.ok());
    EXPECT_EQ(refreshed.error().httpStatus, 400);
    EXPECT_FALSE(third->auth().currentUser()) << "a session the server refused is dropped";
    EXPECT_FALSE(runToEnd(store->load())) << "and removed from the store";
}

TEST_F(ClientAuth, SigningOutEndsThisComputersSessionOnly)
{
    auto here = signedInClient();
    auto there = client();
    ASSERT_TRUE(runToEnd(there->auth().signIn(here->auth().currentUser()->email, password)).ok());
    EXPECT_TRUE(runToEnd(here->auth().signOut()).ok());
    EXPECT_FALSE(runToEnd(here->auth().refreshSession()).ok());
    const BackendResult<Session> renewed = runToEnd(there->auth().refreshSession());
    EXPECT_TRUE(renewed.ok()) << renewed.error().description().toStdString();
    expectWorkingSession(*there);
}

// A session the server ended is dropped at the next request that needs it,
// saying why: a deleted account apart from every other cause.
TEST_F(ClientAuth, ASessionTheServerEndedIsDroppedWithItsReason)
{
    const struct
    {
        const char* what;
        const char* sql;
        AuthClient::SessionEnd why;
    } cases[] = {
        { "signed out on every device", "DELETE FROM auth.sessions WHERE user_id = '%1'",
            AuthClient::SessionEnd::elsewhere },
        { "account deleted", "DELETE FROM auth.users WHERE id = '%1'",
            AuthClient::SessionEnd::accountDeleted },
    };
    for (const auto& ending : cases) {
        SCOPED_TRACE(ending.what);
        auto store = std::make_shared<MemorySessionStore>();
        auto ended = signedInClient(store);
        const QUuid userId = ended->auth().currentUser()->id;
        QSignalSpy told(&ended->auth(), &AuthClient::sessionEnded);
        queryDatabase(QString::fromLatin1(ending.sql).arg(uuidText(userId)));

        const BackendResult<QJsonArray> refused = runToEnd(ended->from("goals").select("id").rows());
        EXPECT_FALSE(refused.ok());
        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told.first().first().value<AuthClient::SessionEnd>(), ending.why);
        EXPECT_FALSE(ended->auth().currentUser());
        EXPECT_FALSE(runToEnd(store->load()));
    }
}

TEST_F(ClientAuth, SessionIsRestoredAfterARestart)
{
    auto store = std::make_shared<MemorySessionStore>();
    QUuid userId;
    {
        auto first = signedInClient(store);
        userId = first->auth().currentUser()->id;
    }
    auto restarted = LiveBackend::client(store);
    EXPECT_FALSE(restarted->auth().currentUser());
    EXPECT_FALSE(restarted->auth().currentUserId());
    runToEnd(restarted->auth().restoreSession());
    ASSERT_TRUE(restarted->auth().currentUser());
    EXPECT_EQ(restarted->auth().currentUser()->id, userId);
    EXPECT_EQ(restarted->auth().currentUserId(), userId);
    expectWorkingSession(*restarted);
}

// Needs the secret service that ./test starts.
TEST_F(ClientAuth, SessionIsRestoredFromTheKeyringAfterARestart)
{
    const QString key = QStringLiteral("session:test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto keyring = std::make_shared<KeychainSessionStore>(key);
    QUuid userId;
    {
        auto first = signedInClient(keyring);
        userId = first->auth().currentUser()->id;
    }
    if (!keyring->usesKeyring())
        GTEST_SKIP() << "no system keyring in this session";
    auto restarted = LiveBackend::client(std::make_shared<KeychainSessionStore>(key));
    runToEnd(restarted->auth().restoreSession());
    ASSERT_TRUE(restarted->auth().currentUser());
    EXPECT_EQ(restarted->auth().currentUser()->id, userId);
    expectWorkingSession(*restarted);
    EXPECT_TRUE(runToEnd(restarted->auth().signOut()).ok());
    EXPECT_FALSE(runToEnd(KeychainSessionStore(key).load()));
}

TEST_F(ClientAuth, TokenAboutToExpireIsRefreshedBeforeTheCallOnceForConcurrentCalls)
{
    auto client = signedInClient();
    const Session before = *client->auth().currentSession();
    Clock::setNow(before.expiresAt.addSecs(-30)); // inside the refresh margin

    std::array<std::optional<BackendResult<QJsonArray>>, 3> results;
    std::vector<QCoro::Task<void>> calls;
    for (auto& result : results)
        calls.push_back(collect(client->from("goals").select("id").rows(), &result));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(results.begin(), results.end(), [](auto& r) { return r.has_value(); }); },
        10'000));
    for (const auto& result : results)
        EXPECT_TRUE(result->ok()) << result->error().description().toStdString();

    // The refresh token rotates on every refresh, and the server revokes the
    // old one: had the three calls refreshed separately, two would have failed.
    ASSERT_TRUE(client->auth().currentSession());
    const Session after = *client->auth().currentSession();
    EXPECT_NE(after.refreshToken, before.refreshToken);
    EXPECT_EQ(queryDatabase(QStringLiteral("SELECT count(*) FROM auth.refresh_tokens WHERE user_id = '%1'")
                                .arg(before.user.id.toString(QUuid::WithoutBraces))),
        QStringLiteral("2"))
        << "one from the sign-up, one from the single shared refresh";
    EXPECT_EQ(after.user.id, before.user.id);
}

TEST_F(ClientAuth, TokenTheServerRejectsIsRefreshedAndTheCallRetried)
{
    auto signedIn = signedInClient();
    Session session = *signedIn->auth().currentSession();
    const qint64 past = QDateTime::currentSecsSinceEpoch() - 600;
    session.accessToken = signedToken(QJsonObject {
        { "sub", session.user.id.toString(QUuid::WithoutBraces) },
        { "role", "authenticated" },
        { "aud", "authenticated" },
        { "email", session.user.email },
        { "iat", double(past - 3600) },
        { "exp", double(past) },
    });
    auto store = std::make_shared<MemorySessionStore>();
    runToEnd(store->save(QJsonDocument(session.toJson()).toJson())); // the client believes it is valid

    auto client = LiveBackend::client(store);
    runToEnd(client->auth().restoreSession());
    expectWorkingSession(*client);
    EXPECT_NE(client->auth().currentSession()->accessToken, session.accessToken);
    const auto stored
        = Session::fromJson(QJsonDocument::fromJson(*runToEnd(store->load())).object(), Clock::now());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->refreshToken, client->auth().currentSession()->refreshToken)
        << "the rotated refresh token is what survives a restart";
}

// The server rotated the refresh token but its answer never reached the
// device (here another copy of the session takes it): the device's next
// refresh, with the token it still holds, keeps it signed in.
TEST_F(ClientAuth, ALostRefreshAnswerSignsNobodyOut)
{
    auto store = std::make_shared<MemorySessionStore>();
    auto client = signedInClient(store);
    const Session held = *client->auth().currentSession();
    auto copy = std::make_shared<MemorySessionStore>();
    runToEnd(copy->save(QJsonDocument(held.toJson()).toJson()));
    auto lost = LiveBackend::client(copy);
    runToEnd(lost->auth().restoreSession());
    const BackendResult<Session> missed = runToEnd(lost->auth().refreshSession());
    ASSERT_TRUE(missed.ok()) << missed.error().description().toStdString();

    const BackendResult<Session> refreshed = runToEnd(client->auth().refreshSession());
    ASSERT_TRUE(refreshed.ok()) << refreshed.error().description().toStdString();
    EXPECT_EQ(refreshed->refreshToken, missed->refreshToken) << "the pair the lost answer carried";
    expectWorkingSession(*client);
    const auto stored = Session::fromJson(
        QJsonDocument::fromJson(runToEnd(store->load()).value_or("")).object(), Clock::now());
    ASSERT_TRUE(stored) << "nothing wiped";
    EXPECT_EQ(stored->refreshToken, missed->refreshToken);
}

TEST_F(ClientAuth, BrowserSignInWithAProviderTheServerLacksFailsBeforeTheBrowser)
{
    auto client = LiveBackend::client();
    client->auth().setUrlOpener(std::make_unique<NeverOpens>());
    const BackendResult<Session> result
        = runToEnd(client->auth().signInWithOAuth("google", QUrl("veyrune://auth-callback")));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, QStringLiteral("validation_failed"));
    EXPECT_TRUE(result.error().description().contains(QStringLiteral("provider is not enabled")));
}

TEST_F(ClientAuth, CallbackWithACodeTheServerRejectsSignsNobodyIn)
{
    auto client = LiveBackend::client();
    ASSERT_TRUE(client->auth().oauthSignInUrl("apple", QUrl("veyrune://auth-callback")).ok());
    const BackendResult<Session> result
        = runToEnd(client->auth().sessionFromUrl(QUrl("veyrune://auth-callback?code=not-a-real-code")));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, BackendError::Kind::Http);
    EXPECT_FALSE(result.error().description().isEmpty());
    EXPECT_FALSE(client->auth().currentUser());
}
