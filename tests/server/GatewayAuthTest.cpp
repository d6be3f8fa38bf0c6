#include "GatewayTestClient.h"

#include <QCryptographicHash>
#include <QUuid>

#include <gtest/gtest.h>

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
    EXPECT_TRUE(stored.text(0, 0).startsWith(u"$2a$"));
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

    const HttpReply reused
        = post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", user.refreshToken } });
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(reused.json()[u"error_code"].toString(), u"refresh_token_not_found");
    EXPECT_EQ(post("/auth/v1/token?grant_type=refresh_token", { { "refresh_token", next } }).status, 200);

    // Only digests are stored.
    SqlParams params;
    params.add(next.toUtf8());
    EXPECT_EQ(
        client->superuser(QStringLiteral("SELECT 1 FROM auth.refresh_tokens WHERE token_hash = $1"), params)
            .rows(),
        0);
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

} // namespace
