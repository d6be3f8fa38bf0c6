#include "SharingSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

// An address has one reading everywhere (trimmed, composed, lower-cased the
// same way), so two spellings of it are one address: an invitation to one
// waits for the account later signed up with the other, a sign-in with
// either opens it, and a search by either finds it.

namespace {

class AddressReadingTest : public SharingTest
{
protected:
    static HttpReply signIn(const QString& email, const QString& password)
    {
        return http->send("POST", "/auth/v1/token?grant_type=password", http->anon(),
            QJsonDocument(QJsonObject { { "email", email }, { "password", password } }).toJson());
    }

    static TestUser signUp(const QString& email)
    {
        const QString password = QStringLiteral("secret12");
        const HttpReply reply = http->send("POST", "/auth/v1/signup", http->anon(),
            QJsonDocument(QJsonObject { { "email", email }, { "password", password } }).toJson());
        EXPECT_EQ(reply.status, 200) << reply.body.constData();
        const QJsonObject session = reply.json().object();
        return TestUser { session[u"user"][u"id"].toString(), email, password,
            session[u"access_token"].toString(), session[u"refresh_token"].toString() };
    }
};

TEST_F(AddressReadingTest, TwoSpellingsOfOneAddressReachTheSameAccount)
{
    struct Spelling
    {
        const char* what;
        QString signedUpWith;
        QString named; // by the inviter, the one signing in and the searcher
    };
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const auto at = [&](const QString& local) { return local + u'-' + id + QStringLiteral("@example.test"); };
    const std::vector<Spelling> spellings {
        { "Turkish dotted capital I, named alike", at(QStringLiteral("İlker")), at(QStringLiteral("İlker")) },
        { "Turkish dotted capital I, named with a plain i", at(QStringLiteral("İLKAY")),
            at(QStringLiteral("ilkay")) },
        { "an i and a combining dot, named with the dotted capital", at(QStringLiteral("i\u0307pek")),
            at(QStringLiteral("İpek")) },
        { "capital sharp s", at(QStringLiteral("STRAẞE")), at(QStringLiteral("straße")) },
        { "a combining accent, named precomposed", at(QStringLiteral("jose\u0301")),
            at(QStringLiteral("jos\u00e9")) },
        { "mixed case, named upper-case with white space", at(QStringLiteral("MiXeD")),
            QStringLiteral("  ") + at(QStringLiteral("MIXED")).toUpper() + QStringLiteral("\t") },
    };
    for (const Spelling& spelling : spellings) {
        const QString goal = sharing->createItem(owner, itemKinds()[0]);
        const HttpReply sent = sharing->rpc(owner, "create_partner_invite",
            { { "p_goal_id", goal }, { "p_invitee_email", spelling.named }, { "p_role", "viewer" } });
        EXPECT_EQ(sent.status, 200) << spelling.what << ": " << sent.body.constData();
    }
    std::vector<TestUser> accounts;
    for (const Spelling& spelling : spellings)
        accounts.push_back(signUp(spelling.signedUpWith));
    for (std::size_t row = 0; row < spellings.size(); ++row) {
        const Spelling& spelling = spellings[row];
        const TestUser& account = accounts[row];
        SCOPED_TRACE(spelling.what);
        const HttpReply processed = sharing->rpc(account, "process_pending_invites_for_user", {});
        EXPECT_EQ(processed.json()[u"processed_count"].toInt(-1), 1)
            << "the invitation to the other spelling, and only it";

        const HttpReply signedIn = signIn(spelling.named, account.password);
        ASSERT_EQ(signedIn.status, 200) << signedIn.body.constData();
        EXPECT_EQ(signedIn.json()[u"user"][u"id"].toString(), account.id);

        const QJsonObject connection { { "id", newUuid() }, { "user_id", account.id },
            { "email", spelling.signedUpWith } };
        ASSERT_EQ(sharing->insert(account, "user_connection_emails", connection).status, 201);
        const HttpReply found
            = sharing->rpc(stranger, "find_profiles_by_email", { { "p_email", spelling.named } });
        ASSERT_EQ(found.rows().size(), 1) << found.body.constData();
        EXPECT_EQ(found.rows()[0][u"id"].toString(), account.id);
    }
}

} // namespace
