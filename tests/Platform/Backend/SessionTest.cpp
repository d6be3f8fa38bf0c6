#include "Veyrune/Platform/Backend/Session.h"
#include "Collect.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {
QJsonObject answer()
{
    return QJsonDocument::fromJson(R"({
        "access_token":"a.b.c","token_type":"bearer","expires_in":3600,"expires_at":1800000000,
        "refresh_token":"r1",
        "user":{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","email":"a@example.com","aud":"authenticated",
                "role":"authenticated","created_at":"2026-01-05T10:00:00.123456Z","user_metadata":{"name":"A"}}})")
        .object();
}
const QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000 - 3600, Qt::UTC);
} // namespace

TEST(ClientSession, ReadsTheAuthAnswerAndSurvivesItsOwnJson)
{
    const auto session = Session::fromJson(answer(), now);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->user.id, QUuid::fromString(QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E")));
    EXPECT_EQ(session->user.email, QStringLiteral("a@example.com"));
    EXPECT_EQ(session->user.userMetadata.value("name").toString(), QStringLiteral("A"));
    EXPECT_EQ(session->expiresAt, QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC));

    const auto again = Session::fromJson(session->toJson(), now.addDays(3));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->accessToken, session->accessToken);
    EXPECT_EQ(again->refreshToken, session->refreshToken);
    EXPECT_EQ(again->expiresAt, session->expiresAt) << "a stored session keeps its absolute expiry";
    EXPECT_EQ(again->user.id, session->user.id);
}

TEST(ClientSession, ExpiryWithoutAbsoluteTimeCountsFromNow)
{
    QJsonObject object = answer();
    object.remove("expires_at");
    const auto session = Session::fromJson(object, now);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->expiresAt, now.addSecs(3600));
    EXPECT_FALSE(session->expiresWithin(60, now));
    EXPECT_TRUE(session->expiresWithin(60, now.addSecs(3540)));
}

TEST(ClientSession, IncompleteAnswersAreRefused)
{
    for (const char* key : { "access_token", "refresh_token", "user" }) {
        QJsonObject object = answer();
        object.remove(QLatin1String(key));
        EXPECT_FALSE(Session::fromJson(object, now)) << key;
    }
}
