#include "GatewayTestClient.h"
#include "OwnGateway.h"

#include <QCryptographicHash>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace {

class GatewayAuthTest : public testing::Test
{
protected:
    void SetUp() override { client = std::make_unique<GatewayTestClient>(TestBackend::require()); }

    HttpReply post(const std::string& path, const QJsonObject& body, const httplib::Headers& headers = {})
    {
        return client->send(
            "POST", path, headers.empty() ? client->anon() : headers, QJsonDocument(body).toJson());
    }

    HttpReply passwordGrant(const QString& email, const QString& password)
    {
        return post("/auth/v1/token?grant_type=password", { { "email", email }, { "password", password } });
    }

    // A request from a client address of the caller's choice.
    static HttpReply postFrom(const TestBackend& backend, const std::string& address, const std::string& path,
        const QString& email, const QString& password)
    {
        const QByteArray body
            = QJsonDocument(QJsonObject { { "email", email }, { "password", password } }).toJson();
        return RawConnection::request(backend,
            "POST " + path + " HTTP/1.1\r\nHost: gateway\r\napikey: " + backend.anonKey.toStdString()
                + "\r\n",
            body, address.c_str());
    }

    HttpReply signInFrom(const std::string& address, const QString& email, const QString& password) const
    {
        return postFrom(client->backend(), address, "/auth/v1/token?grant_type=password", email, password);
    }

    HttpReply refresh(const QString& refreshToken)
    {
        return post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", refreshToken } });
    }

    // Serves the rest of the test from a gateway of its own with settings
    // the test chooses.
    void serveFrom(const std::function<void(GatewayConfig&)>& adjust)
    {
        own = std::make_unique<OwnGateway>(adjust);
        ownBackend = own->backend();
        client = std::make_unique<GatewayTestClient>(ownBackend);
    }

    // Rotates the token once; the new refresh token.
    QString successorAnswer(const QString& refreshToken)
    {
        const HttpReply rotated = refresh(refreshToken);
        EXPECT_EQ(rotated.status, 200) << rotated.body.constData();
        return rotated.json()[u"refresh_token"].toString();
    }

    std::unique_ptr<OwnGateway> own;
    TestBackend ownBackend;
    std::unique_ptr<GatewayTestClient> client;
};

TEST_F(GatewayAuthTest, SignUpStartsASessionForANewAddressOnly)
{
    const QString email
        = QStringLiteral("Gw-%1@Example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    const HttpReply created = post("/auth/v1/signup", { { "email", email }, { "password", "secret1" } });
    ASSERT_EQ(created.status, 200) << created.body.constData();
    const QJsonObject session = created.json().object();
    EXPECT_EQ(session[u"token_type"].toString(), u"bearer");
    EXPECT_EQ(session[u"expires_in"].toInt(), 3600);
    EXPECT_FALSE(session[u"refresh_token"].toString().isEmpty());
    const QJsonObject user = session[u"user"].toObject();
    EXPECT_EQ(user[u"email"].toString(), email.toLower());
    EXPECT_EQ(user[u"aud"].toString(), u"authenticated");
    EXPECT_FALSE(QUuid(user[u"id"].toString()).isNull());
    EXPECT_EQ(user[u"app_metadata"][u"provider"].toString(), u"email");
    EXPECT_EQ(user[u"identities"][0][u"provider"].toString(), u"email");

    const HttpReply duplicate
        = post("/auth/v1/signup", { { "email", email.toLower() }, { "password", "secret1" } });
    EXPECT_EQ(duplicate.status, 422);
    EXPECT_EQ(duplicate.json()[u"error_code"].toString(), u"user_already_exists");
    EXPECT_EQ(duplicate.json()[u"msg"].toString(), u"User already registered");

    const HttpReply weak = post("/auth/v1/signup", { { "email", "weak-" + email }, { "password", "12345" } });
    EXPECT_EQ(weak.status, 422);
    EXPECT_EQ(weak.json()[u"error_code"].toString(), u"weak_password");

    // The password is stored as a bcrypt hash, never as given.
    SqlParams params;
    params.add(email.toLower().toUtf8());
    const PgResult stored = client->superuser(
        QStringLiteral("SELECT encrypted_password FROM auth.users WHERE email = $1"), params);
    ASSERT_EQ(stored.rows(), 1);
    EXPECT_TRUE(stored.text(0, 0).startsWith(u"$2a$10$")) << "bcrypt at cost 10";
}

TEST_F(GatewayAuthTest, PasswordGrantChecksTheCredentials)
{
    const TestUser user = client->signUp();
    const HttpReply signedIn = passwordGrant(user.email.toUpper(), user.password);
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_EQ(signedIn.json()[u"user"][u"id"].toString(), user.id);

    for (const auto& [email, password] : { std::pair { user.email, QStringLiteral("wrong password") },
             std::pair {
                 QStringLiteral("nobody-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128)),
                 user.password } }) {
        const HttpReply refused = passwordGrant(email, password);
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.json()[u"error_code"].toString(), u"invalid_credentials");
        EXPECT_EQ(refused.json()[u"msg"].toString(), u"Invalid login credentials");
    }
}

TEST_F(GatewayAuthTest, RefreshTokensRotate)
{
    const TestUser user = client->signUp();
    const HttpReply refreshed
        = post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", user.refreshToken } });
    ASSERT_EQ(refreshed.status, 200);
    const QString next = refreshed.json()[u"refresh_token"].toString();
    EXPECT_NE(next, user.refreshToken);
    EXPECT_EQ(refreshed.json()[u"user"][u"id"].toString(), user.id);

    const HttpReply again = post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", next } });
    ASSERT_EQ(again.status, 200);
    const QString third = again.json()[u"refresh_token"].toString();

    // Only digests are stored.
    SqlParams params;
    params.add(third.toUtf8());
    EXPECT_EQ(
        client->superuser(QStringLiteral("SELECT 1 FROM auth.refresh_tokens WHERE token_hash = $1"), params)
            .rows(),
        0);
    const HttpReply unknown
        = post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", "made-up" } });
    EXPECT_EQ(unknown.status, 400);
    EXPECT_EQ(unknown.json()[u"error_code"].toString(), u"refresh_token_not_found");
}

// A rotated token presented again past the reuse interval has leaked: the
// whole session ends, its newest refresh token and its access tokens with
// it; other sessions go on.
TEST_F(GatewayAuthTest, ReusingARotatedRefreshTokenEndsTheSession)
{
    serveFrom([](GatewayConfig& config) { config.refreshReuse = std::chrono::seconds(0); });
    const TestUser user = client->signUp();
    const HttpReply otherDevice = passwordGrant(user.email, user.password);
    ASSERT_EQ(otherDevice.status, 200);
    const HttpReply refreshed
        = post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", user.refreshToken } });
    ASSERT_EQ(refreshed.status, 200);
    const QString latestAccess = refreshed.json()[u"access_token"].toString();
    ASSERT_EQ(client->send("GET", "/rest/v1/goals", client->withToken(latestAccess)).status, 200);

    const HttpReply reused
        = post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", user.refreshToken } });
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(reused.json()[u"error_code"].toString(), u"refresh_token_already_used");
    EXPECT_EQ(post("/auth/v1/token?grant_type=refresh_token",
                  { { "refresh_token", refreshed.json()[u"refresh_token"].toString() } })
                  .status,
        400);
    for (const QString& token : { latestAccess, user.accessToken }) {
        EXPECT_EQ(client->send("GET", "/rest/v1/goals", client->withToken(token)).status, 401);
        EXPECT_EQ(client->send("GET", "/auth/v1/user", client->withToken(token)).status, 403);
    }
    EXPECT_EQ(
        client->send(
                  "GET", "/auth/v1/user", client->withToken(otherDevice.json()[u"access_token"].toString()))
            .status,
        200);
}

// A device whose refresh answer was lost asks again with the token it holds:
// within the reuse interval it gets the pair it missed, and the session goes
// on; once the successor was used or the session signed out, the old token
// is refused (past the interval: above).
TEST_F(GatewayAuthTest, ALostRefreshAnswerIsAnsweredAgainWithinTheReuseInterval)
{
    const TestUser user = client->signUp();
    const HttpReply lost = refresh(user.refreshToken);
    ASSERT_EQ(lost.status, 200) << lost.body.constData();
    const QString missed = lost.json()[u"refresh_token"].toString();

    const HttpReply again = refresh(user.refreshToken);
    ASSERT_EQ(again.status, 200) << again.body.constData();
    EXPECT_EQ(again.json()[u"refresh_token"].toString(), missed) << "the same new pair";
    EXPECT_EQ(
        client->send("GET", "/auth/v1/user", client->withToken(again.json()[u"access_token"].toString()))
            .status,
        200);
    EXPECT_EQ(client->send("GET", "/auth/v1/user", client->withToken(lost.json()[u"access_token"].toString()))
                  .status,
        200);

    const HttpReply next = refresh(missed);
    ASSERT_EQ(next.status, 200) << "the successor rotates as usual";
    EXPECT_NE(next.json()[u"refresh_token"].toString(), missed);

    struct Case
    {
        const char* what;
        std::function<void(const TestUser&, const QString& old)> before;
    };
    const std::vector<Case> refusals {
        { "its successor was used",
            [&](const TestUser&, const QString& old) {
                ASSERT_EQ(refresh(successorAnswer(old)).status, 200);
            } },
        { "after sign-out",
            [&](const TestUser& owner, const QString& old) {
                successorAnswer(old);
                ASSERT_EQ(client->send("POST", "/auth/v1/logout", client->as(owner), "{}").status, 204);
            } },
    };
    for (const Case& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const TestUser owner = client->signUp();
        refusal.before(owner, owner.refreshToken);
        const HttpReply refused = refresh(owner.refreshToken);
        EXPECT_EQ(refused.status, 400) << refused.body.constData();
        EXPECT_EQ(refresh(owner.refreshToken).status, 400);
    }
}

TEST_F(GatewayAuthTest, UserAndLogout)
{
    const TestUser user = client->signUp();
    const HttpReply me = client->send("GET", "/auth/v1/user", client->as(user));
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.json()[u"id"].toString(), user.id);
    EXPECT_EQ(client->send("GET", "/auth/v1/user", client->anon()).status, 401);

    // A second device's session survives a local sign-out and ends with a global one.
    const HttpReply otherDevice = passwordGrant(user.email, user.password);
    ASSERT_EQ(otherDevice.status, 200);
    const QString otherRefresh = otherDevice.json()[u"refresh_token"].toString();
    EXPECT_EQ(client->send("POST", "/auth/v1/logout?scope=local", client->as(user), "{}").status, 204);
    EXPECT_EQ(
        post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", user.refreshToken } }).status,
        400);
    // The signed-out session's access token is refused at once, not when it expires.
    const HttpReply signedOut = client->send("GET", "/auth/v1/user", client->as(user));
    EXPECT_EQ(signedOut.status, 403);
    EXPECT_EQ(signedOut.json()[u"error_code"].toString(), u"session_not_found");
    EXPECT_EQ(client->send("GET", "/rest/v1/goals", client->as(user)).status, 401);
    EXPECT_EQ(client
                  ->send("GET", "/storage/v1/object/note-attachments/" + user.id.toStdString() + "/x.png",
                      client->as(user))
                  .status,
        401);
    EXPECT_EQ(client->send("POST", "/functions/v1/send-support-email", client->as(user), "{}").status, 401);
    const HttpReply stillSignedIn
        = post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", otherRefresh } });
    ASSERT_EQ(stillSignedIn.status, 200);

    EXPECT_EQ(client
                  ->send("POST", "/auth/v1/logout",
                      client->withToken(otherDevice.json()[u"access_token"].toString()), "{}")
                  .status,
        204);
    EXPECT_EQ(post("/auth/v1/token?grant_type=refresh_token",
                  { { "refresh_token", stillSignedIn.json()[u"refresh_token"].toString() } })
                  .status,
        400);
}

// A scope the sign-out does not know ends nothing: read as the default it
// ended every session of the account, the other devices' too.
TEST_F(GatewayAuthTest, ASignOutOfAnUnknownScopeIsRefusedAndEndsNothing)
{
    for (const char* scope : { "LOCAL", "bogus", "", "global,local", "local%00", "local&scope=bogus" }) {
        SCOPED_TRACE(scope);
        const TestUser user = client->signUp();
        const HttpReply otherDevice = passwordGrant(user.email, user.password);
        ASSERT_EQ(otherDevice.status, 200);
        const HttpReply refused
            = client->send("POST", std::string("/auth/v1/logout?scope=") + scope, client->as(user), "{}");
        EXPECT_EQ(refused.status, 400) << refused.body.constData();
        EXPECT_EQ(refused.json()[u"error_code"].toString(), u"validation_failed");
        EXPECT_EQ(client->send("GET", "/auth/v1/user", client->as(user)).status, 200);
        EXPECT_EQ(refresh(user.refreshToken).status, 200);
        EXPECT_EQ(refresh(otherDevice.json()[u"refresh_token"].toString()).status, 200);
    }
}

// A device whose refresh is refused asks with its last token why: a deleted
// account answers so, apart from a session ended by a sign-out elsewhere.
TEST_F(GatewayAuthTest, ATokenOfADeletedAccountIsToldTheAccountIsGone)
{
    const TestUser gone = client->signUp();
    const TestUser signedOut = client->signUp();
    SqlParams params;
    client->superuser(
        QStringLiteral("DELETE FROM auth.users WHERE id = %1::uuid").arg(params.add(gone.id.toUtf8())),
        params);
    ASSERT_EQ(client->send("POST", "/auth/v1/logout", client->as(signedOut), "{}").status, 204);

    const struct
    {
        const char* what;
        const TestUser& user;
        const char* code;
    } cases[] = { { "deleted", gone, "user_not_found" }, { "signed out", signedOut, "session_not_found" } };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        EXPECT_EQ(refresh(refused.user.refreshToken).status, 400);
        const HttpReply asked = client->send("GET", "/auth/v1/user", client->as(refused.user));
        EXPECT_EQ(asked.status, 403);
        EXPECT_EQ(asked.json()[u"error_code"].toString(), QString::fromLatin1(refused.code));
    }
}

TEST_F(GatewayAuthTest, PkceCodeIsExchangedOnceWithItsVerifier)
{
    const TestUser user = client->signUp();
    const QByteArray verifier
        = QUuid::createUuid().toByteArray(QUuid::Id128) + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray challenge
        = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QString code = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto startFlow = [&](const QString& authCode) {
        SqlParams params;
        params.add(user.id.toUtf8());
        params.add(authCode.toUtf8());
        params.add(challenge);
        return client->superuser(
            QStringLiteral(
                "INSERT INTO auth.flow_state (user_id, auth_code, code_challenge, code_challenge_method) "
                "VALUES ($1::uuid, $2, $3, 's256')"),
            params);
    };
    ASSERT_TRUE(startFlow(code).ok());

    const HttpReply exchanged = post("/auth/v1/token?grant_type=pkce",
        { { "auth_code", code }, { "code_verifier", QString::fromLatin1(verifier) } });
    ASSERT_EQ(exchanged.status, 200) << exchanged.body.constData();
    EXPECT_EQ(exchanged.json()[u"user"][u"id"].toString(), user.id);
    EXPECT_EQ(post("/auth/v1/token?grant_type=pkce",
                  { { "auth_code", code }, { "code_verifier", QString::fromLatin1(verifier) } })
                  .status,
        404);

    const QString second = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(startFlow(second).ok());
    const HttpReply wrongVerifier = post("/auth/v1/token?grant_type=pkce",
        { { "auth_code", second }, { "code_verifier", "not the verifier" } });
    EXPECT_EQ(wrongVerifier.status, 400);
    EXPECT_EQ(wrongVerifier.json()[u"error_code"].toString(), u"bad_code_verifier");
}

TEST_F(GatewayAuthTest, BrowserProvidersAreNotEnabled)
{
    const HttpReply reply = client->send("GET",
        "/auth/v1/authorize?provider=google&code_challenge=x&code_challenge_method=s256", client->anon());
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json()[u"error_code"].toString(), u"validation_failed");
    EXPECT_EQ(reply.json()[u"msg"].toString(), u"Unsupported provider: provider is not enabled");
}

TEST_F(GatewayAuthTest, RequestsWithoutAGenuineKeyAreRefused)
{
    EXPECT_EQ(
        client->send("POST", "/auth/v1/signup", {}, R"({"email":"x@example.test","password":"secret1"})")
            .status,
        401);
    EXPECT_EQ(client
                  ->send("POST", "/auth/v1/token?grant_type=password", { { "apikey", "forged" } },
                      R"({"email":"x","password":"y"})")
                  .status,
        401);
    EXPECT_EQ(client->send("POST", "/auth/v1/signup", client->anon(), "{not json").status, 400);
}

// Guessing a password is slowed to five tries per address every five
// minutes: the sixth is refused before the password is looked at, even a
// right one; other accounts are not held up.
TEST_F(GatewayAuthTest, FailedSignInsAreThrottledPerEmail)
{
    const TestUser user = client->signUp();
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(passwordGrant(user.email, QStringLiteral("guess %1").arg(attempt)).status, 400) << attempt;
    const HttpReply throttled = passwordGrant(user.email.toUpper(), user.password);
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.json()[u"error_code"].toString(), u"over_request_rate_limit");
    EXPECT_GT(std::stoi(throttled.header("Retry-After")), 0);

    const TestUser other = client->signUp();
    EXPECT_EQ(passwordGrant(other.email, other.password).status, 200);
}

// Nobody shuts an account's owner out by guessing its password: a guessing
// client is refused for that address once it failed five times, and the
// address, guessed from several clients, is slowed, while the owner's right
// password from a client that was not guessing gets in every time.
TEST_F(GatewayAuthTest, TheOwnerSignsInWhileOthersKeepGuessingItsPassword)
{
    const TestUser owner = client->signUp();
    const std::string home = loopbackAddressOfItsOwn();
    struct Step
    {
        const char* who;
        std::string from;
        bool rightPassword;
        int status;
    };
    std::vector<Step> road;
    for (const std::string& guesser : { loopbackAddressOfItsOwn(), loopbackAddressOfItsOwn() }) {
        for (int attempt = 0; attempt < 5; ++attempt)
            road.push_back({ "a guess", guesser, false, 400 });
        road.push_back({ "a sixth guess from the same client", guesser, false, 429 });
        road.push_back({ "the right password from a guessing client", guesser, true, 429 });
        road.push_back({ "the owner", home, true, 200 });
    }
    road.push_back({ "the owner mistyping once", home, false, 400 });
    road.push_back({ "the owner", home, true, 200 });
    for (size_t i = 0; i < road.size(); ++i) {
        const Step& step = road[i];
        const HttpReply reply = signInFrom(
            step.from, owner.email, step.rightPassword ? owner.password : QStringLiteral("guess"));
        EXPECT_EQ(reply.status, step.status) << i << ": " << step.who << " from " << step.from;
    }
}

// From one client address, 30 failures in five minutes (whatever the
// accounts) stop its sign-ins for a while; other addresses sign in as before.
TEST_F(GatewayAuthTest, FailedSignInsAreThrottledPerClientAddress)
{
    const TestUser user = client->signUp();
    const std::string guesser = loopbackAddressOfItsOwn();
    for (int attempt = 0; attempt < 30; ++attempt) {
        const QString stranger
            = QStringLiteral("guess-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
        ASSERT_EQ(signInFrom(guesser, stranger, QStringLiteral("password")).status, 400) << attempt;
    }
    EXPECT_EQ(signInFrom(guesser, user.email, user.password).status, 429);
    EXPECT_EQ(signInFrom("127.0.0.1", user.email, user.password).status, 200);
}

// Guessing one account's password from 64 client addresses at once gets no
// more than 20 wrong passwords checked (the bound an hour of the clients the
// account does not know); every other guess, even the right password from a
// guessing client, is refused with a time to come back, while the owner signs
// in from where they signed in before, during the guessing and after it.
TEST_F(GatewayAuthTest, GuessesFromManyClientsAreBoundedWhileTheOwnerSignsIn)
{
    constexpr int Clients = 64;
    constexpr int GuessesEach = 3;
    constexpr int CheckedAtMost = 20;
    const TestUser owner = client->signUp();
    const std::string home = loopbackAddressOfItsOwn();
    ASSERT_EQ(signInFrom(home, owner.email, owner.password).status, 200);

    std::vector<std::string> guessers;
    for (int i = 0; i < Clients; ++i)
        guessers.push_back(loopbackAddressOfItsOwn());
    std::vector<std::future<std::vector<HttpReply>>> guessing;
    for (const std::string& guesser : guessers) {
        guessing.push_back(std::async(std::launch::async, [&, guesser] {
            std::vector<HttpReply> replies;
            for (int guess = 0; guess < GuessesEach; ++guess)
                replies.push_back(signInFrom(guesser, owner.email, QStringLiteral("guess %1").arg(guess)));
            return replies;
        }));
    }
    const HttpReply ownerMeanwhile = signInFrom(home, owner.email, owner.password);
    int checked = 0;
    for (auto& replies : guessing) {
        for (const HttpReply& reply : replies.get()) {
            if (reply.status == 400) {
                ++checked;
                continue;
            }
            EXPECT_EQ(reply.status, 429) << reply.body.constData();
            EXPECT_GT(std::stoi("0" + reply.header("Retry-After")), 0);
        }
    }
    EXPECT_LE(checked, CheckedAtMost);
    EXPECT_GT(checked, 0);
    EXPECT_EQ(ownerMeanwhile.status, 200) << ownerMeanwhile.body.constData();
    EXPECT_EQ(signInFrom(home, owner.email, owner.password).status, 200);
    EXPECT_EQ(signInFrom(guessers.front(), owner.email, owner.password).status, 429);
}

// More right sign-ins at once from one address, and for one e-mail address,
// than either limit allows failures: none is refused.
TEST_F(GatewayAuthTest, ManyRightSignInsAtOnceFromOneAddressAllSucceed)
{
    std::vector<TestUser> users;
    for (int i = 0; i < 8; ++i)
        users.push_back(client->signUp());
    const std::string office = loopbackAddressOfItsOwn();
    std::vector<std::future<int>> signIns;
    for (int round = 0; round < 5; ++round) {
        for (const TestUser& user : users)
            signIns.push_back(std::async(std::launch::async,
                [&, user] { return signInFrom(office, user.email, user.password).status; }));
    }
    for (auto& signIn : signIns)
        EXPECT_EQ(signIn.get(), 200);
}

// An address without an account costs one bcrypt hash like one with an
// account, so the answer's timing does not tell them apart. Counted, not
// timed: the calls of crypt() inside one check.
TEST_F(GatewayAuthTest, UnknownAddressesCostOneHashLikeKnownOnes)
{
    const TestUser user = client->signUp();
    const auto hashesFor = [&](const QString& email, const QString& password) {
        client->superuser(QStringLiteral("BEGIN"));
        client->superuser(QStringLiteral("SET LOCAL track_functions = 'all'"));
        const QString calls
            = QStringLiteral("SELECT coalesce(sum(calls), 0) FROM pg_stat_xact_user_functions "
                             "WHERE schemaname = 'extensions' AND funcname = 'crypt'");
        const int before = client->superuser(calls).text(0, 0).toInt();
        SqlParams params;
        params.add(email.toUtf8());
        params.add(password.toUtf8());
        const PgResult checked
            = client->superuser(QStringLiteral("SELECT auth.password_sign_in($1, $2)::text"), params);
        EXPECT_TRUE(checked.ok()) << checked.message().toStdString();
        const int hashes = client->superuser(calls).text(0, 0).toInt() - before;
        client->superuser(QStringLiteral("ROLLBACK"));
        return std::pair(hashes, checked.text(0, 0));
    };
    EXPECT_EQ(
        hashesFor(QStringLiteral("nobody-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128)),
            QStringLiteral("whatever")),
        std::pair(1, QString()));
    EXPECT_EQ(hashesFor(user.email, QStringLiteral("wrong")), std::pair(1, QString()));
    EXPECT_EQ(hashesFor(user.email, user.password), std::pair(1, user.id));
}

// Hashes made at a lower cost (before cost 10) are made again at the next
// right sign-in.
TEST_F(GatewayAuthTest, AWeakHashIsReplacedAtTheNextSignIn)
{
    const TestUser user = client->signUp();
    SqlParams params;
    params.add(user.id.toUtf8());
    params.add(user.password.toUtf8());
    ASSERT_TRUE(client
                    ->superuser(QStringLiteral(
                                    "UPDATE auth.users SET encrypted_password = "
                                    "extensions.crypt($2, extensions.gen_salt('bf', 6)) WHERE id = $1::uuid"),
                        params)
                    .ok());
    ASSERT_EQ(passwordGrant(user.email, user.password).status, 200);
    SqlParams id;
    id.add(user.id.toUtf8());
    const PgResult stored = client->superuser(
        QStringLiteral("SELECT encrypted_password FROM auth.users WHERE id = $1::uuid"), id);
    EXPECT_TRUE(stored.text(0, 0).startsWith(u"$2a$10$"));
    EXPECT_EQ(passwordGrant(user.email, user.password).status, 200);
}

// bcrypt reads 72 bytes of a password: past them, a password counts whole
// only because it is hashed first. Lengths are in bytes, so a passphrase of
// 40 two-byte letters is long too.
TEST_F(GatewayAuthTest, LongPasswordsCountWhole)
{
    struct Passphrase
    {
        const char* name;
        QString commonStart; // 80 bytes
    };
    const Passphrase passphrases[] = {
        { "ASCII", QString(80, u'x') },
        { "two-byte letters", QString(40, QChar(0x00e4)) },
    };
    for (const Passphrase& p : passphrases) {
        const QString password = p.commonStart + QStringLiteral("-first");
        const QString sharingItsStart = p.commonStart + QStringLiteral("-other");
        const QString email
            = QStringLiteral("long-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
        ASSERT_EQ(post("/auth/v1/signup", { { "email", email }, { "password", password } }).status, 200)
            << p.name;
        EXPECT_EQ(passwordGrant(email, sharingItsStart).status, 400) << p.name;
        EXPECT_EQ(passwordGrant(email, p.commonStart).status, 400) << p.name;
        EXPECT_EQ(passwordGrant(email, password).status, 200) << p.name;
    }
}

// A long password's hash made before it counted whole still signs its owner
// in, and is then made again so that the common start alone no longer does.
TEST_F(GatewayAuthTest, ALongPasswordsEarlierHashIsKeptAndRenewed)
{
    const QString commonStart(80, u'y');
    const QString password = commonStart + QStringLiteral("-first");
    const TestUser user = client->signUp();
    SqlParams params;
    params.add(user.id.toUtf8());
    params.add(password.toUtf8());
    ASSERT_TRUE(
        client
            ->superuser(
                QStringLiteral("UPDATE auth.users SET encrypted_password = "
                               "extensions.crypt($2, extensions.gen_salt('bf', 10)) WHERE id = $1::uuid"),
                params)
            .ok());
    EXPECT_EQ(passwordGrant(user.email, password).status, 200);
    EXPECT_EQ(passwordGrant(user.email, commonStart + QStringLiteral("-other")).status, 400);
    EXPECT_EQ(passwordGrant(user.email, password).status, 200);
}

// Sign-ups on a gateway that bounds them (as a shared one does), with small
// figures: past a client's bound, or all clients' together, a sign-up is
// answered 429 with a time to come back, and no account is made.
class SignUpBoundsTest : public GatewayAuthTest
{
protected:
    static constexpr int PerClient = 5;
    static constexpr int Overall = 40;

    void SetUp() override
    {
        GatewayAuthTest::SetUp();
        bounded = std::make_unique<OwnGateway>([](GatewayConfig& config) {
            config.signUps = SignUpThrottle::Limits { PerClient, Overall, std::chrono::hours(1) };
        });
        served = bounded->backend();
    }

    HttpReply signUpFrom(const std::string& address, const QString& email) const
    {
        return postFrom(served, address, "/auth/v1/signup", email, QStringLiteral("correct horse"));
    }

    int accountsNamed(const QString& prefix)
    {
        SqlParams params;
        params.add((prefix + u'%').toUtf8());
        return client->superuser(
                         QStringLiteral("SELECT count(*) FROM auth.users WHERE email LIKE $1"), params)
            .text(0, 0)
            .toInt();
    }

    static QString freshPrefix()
    {
        return QStringLiteral("flood-%1-").arg(QUuid::createUuid().toString(QUuid::Id128));
    }

    static void expectRefusedForNow(const HttpReply& reply)
    {
        EXPECT_EQ(reply.status, 429) << reply.body.constData();
        EXPECT_EQ(reply.json()[u"error_code"].toString(), u"over_request_rate_limit");
        EXPECT_GT(std::stoi("0" + reply.header("Retry-After")), 0);
    }

    std::unique_ptr<OwnGateway> bounded;
    TestBackend served;
};

TEST_F(SignUpBoundsTest, OneClientMakesNoMoreAccountsThanItsBound)
{
    const QString prefix = freshPrefix();
    const std::string flooder = loopbackAddressOfItsOwn();
    for (int i = 0; i < PerClient + 3; ++i) {
        const HttpReply reply = signUpFrom(flooder, prefix + QStringLiteral("%1@example.test").arg(i));
        if (i < PerClient)
            EXPECT_EQ(reply.status, 200) << i << ": " << reply.body.constData();
        else
            expectRefusedForNow(reply);
    }
    EXPECT_EQ(accountsNamed(prefix), PerClient);
    EXPECT_EQ(
        signUpFrom(loopbackAddressOfItsOwn(), prefix + QStringLiteral("neighbour@example.test")).status, 200)
        << "another client still signs up";
}

TEST_F(SignUpBoundsTest, ManyClientsTogetherMakeNoMoreAccountsThanTheOverallBound)
{
    constexpr int Clients = 32;
    constexpr int Each = 3;
    static_assert(Each < PerClient && Clients * Each > Overall);
    const QString prefix = freshPrefix();
    std::vector<std::future<std::vector<HttpReply>>> flood;
    for (int c = 0; c < Clients; ++c) {
        flood.push_back(std::async(std::launch::async, [&, c, address = loopbackAddressOfItsOwn()] {
            std::vector<HttpReply> replies;
            for (int i = 0; i < Each; ++i)
                replies.push_back(
                    signUpFrom(address, prefix + QStringLiteral("%1-%2@example.test").arg(c).arg(i)));
            return replies;
        }));
    }
    int made = 0;
    for (auto& replies : flood) {
        for (const HttpReply& reply : replies.get()) {
            if (reply.status == 200)
                ++made;
            else
                expectRefusedForNow(reply);
        }
    }
    EXPECT_EQ(made, Overall);
    EXPECT_EQ(accountsNamed(prefix), Overall);
}

} // namespace
