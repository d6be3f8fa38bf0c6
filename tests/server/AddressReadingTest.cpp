#include "SharingSupport.h"

#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

// An address has one reading everywhere (white space trimmed, composed,
// lower-cased the same way, its domain as IDNA writes it), so two spellings
// of it are one address: an invitation to one waits for the account later
// signed up with the other, a sign-in with either opens it, and a search by
// either finds it. Nothing but white space is ever taken from it.

namespace {

class AddressReadingTest : public SharingTest
{
protected:
    static HttpReply signIn(const QString& email, const QString& password)
    {
        return http->send("POST", "/auth/v1/token?grant_type=password", http->anon(),
            QJsonDocument(QJsonObject { { "email", email }, { "password", password } }).toJson());
    }

    static QString normal(const QString& address)
    {
        SqlParams params;
        const QString sql
            = QStringLiteral("SELECT private.normal_address(%1)").arg(params.add(address.toUtf8()));
        return http->superuser(sql, params).text(0, 0);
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
        { "a domain beyond ASCII, named by its A-label", QStringLiteral("ida-%1@bücher.test").arg(id),
            QStringLiteral("ida-%1@xn--bcher-kva.test").arg(id) },
        { "an A-label, named in Unicode with the root's dot",
            QStringLiteral("ace-%1@xn--bcher-kva.test").arg(id),
            QStringLiteral("ace-%1@BÜCHER.test.").arg(id) },
        { "a name that begins and ends with v", at(QStringLiteral("vesna")) + QStringLiteral("v"),
            at(QStringLiteral("VESNA")) + QStringLiteral("V") },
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

// The reading takes white space off the ends and nothing else, lower-cases,
// composes and writes the domain's A-label; read again, a read address stays
// as it is.
TEST_F(AddressReadingTest, TheReadingTrimsOnlyWhiteSpaceAndIsStable)
{
    struct Case
    {
        const char* what;
        QString given;
        QString read;
        bool idna = false; // the domain is checked against the platform's IDNA too
    };
    const std::vector<Case> cases {
        { "a name that begins with v", QStringLiteral("vesna@example.test"),
            QStringLiteral("vesna@example.test") },
        { "a capital V", QStringLiteral("Vesna@example.test"), QStringLiteral("vesna@example.test") },
        { "a domain that ends with v", QStringLiteral("ann@site.tv"), QStringLiteral("ann@site.tv"), true },
        { "v at both ends and white space around", QStringLiteral(" \t\n\r\f\vvov@gov\u00a0\u2003\u3000"),
            QStringLiteral("vov@gov") },
        { "every other letter the old escapes could hide", QStringLiteral("tnrf@abft"),
            QStringLiteral("tnrf@abft") },
        { "white space inside stays", QStringLiteral("a b@example.test"),
            QStringLiteral("a b@example.test") },
        { "a Unicode domain", QStringLiteral("b@bücher.test"), QStringLiteral("b@xn--bcher-kva.test"), true },
        { "its A-label in capitals", QStringLiteral("b@XN--BCHER-KVA.TEST"),
            QStringLiteral("b@xn--bcher-kva.test") },
        { "the root's dot", QStringLiteral("b@bücher.test."), QStringLiteral("b@xn--bcher-kva.test") },
        { "the A-label with the root's dot", QStringLiteral("b@xn--bcher-kva.test."),
            QStringLiteral("b@xn--bcher-kva.test") },
        { "a decomposed umlaut in the domain", QStringLiteral("b@bu\u0308cher.test"),
            QStringLiteral("b@xn--bcher-kva.test"), true },
        { "full-width letters and an ideographic full stop", QStringLiteral("b@ｂüｃher。test"),
            QStringLiteral("b@xn--bcher-kva.test") },
        { "every label beyond ASCII", QStringLiteral("c@例え.テスト"),
            QStringLiteral("c@xn--r8jz45g.xn--zckzah"), true },
        { "a letter with a tilde", QStringLiteral("e@mañana.com"), QStringLiteral("e@xn--maana-pta.com"),
            true },
        { "a sharp s in the domain", QStringLiteral("f@straße.de"), QStringLiteral("f@xn--strae-oqa.de"),
            true },
        { "the name keeps its letters beyond ASCII", QStringLiteral("JOSÉ@example.test"),
            QStringLiteral("josé@example.test") },
        { "two dots over an i", QStringLiteral("ii\u0307\u0307@example.test"),
            QStringLiteral("ii@example.test") },
        { "no domain at all", QStringLiteral("  Vivian  "), QStringLiteral("vivian") },
        { "two at signs", QStringLiteral("a@b@Bücher.test"), QStringLiteral("a@b@xn--bcher-kva.test") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString read = normal(c.given);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(normal(read), read) << "read again, it stays";
        if (c.idna) {
            const QString domain = c.given.section(u'@', -1).normalized(QString::NormalizationForm_C);
            EXPECT_EQ(read.section(u'@', -1), QString::fromLatin1(QUrl::toAce(domain)));
        }
    }
}

// The first reading cut a "v" off either end of an address. Where a record
// still holds what the address was (the account's own mails and links, the
// inviter's mails), it is given back; an invitation another account accepted
// under the cut address waits again for its invitee; what can't be given
// back is listed for the operator.
TEST_F(AddressReadingTest, AddressesTheFirstReadingCutAreGivenBack)
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const auto at = [&](const char* local, const char* domain = "example.test") {
        return QStringLiteral("%1-%2@%3").arg(QLatin1String(local), id, QLatin1String(domain));
    };
    const auto superuser = [](const QString& sql) { return sharing->superuserText(sql); };
    // An account as the cut left it, and what its records still hold.
    const auto cutAccount = [&](const QString& stored, const QStringList& given) {
        const QString account = superuser("INSERT INTO auth.users (email, email_confirmed_at) VALUES ('"
            + stored + "', now()) RETURNING id");
        for (const QString& address : given) {
            superuser(
                "INSERT INTO veyrune_meta.functions_outbox (function_name, sender_id, sender_email, body) "
                "VALUES ('confirm-signup', '"
                + account + "', '" + address + "', jsonb_build_object('recipients', jsonb_build_array('"
                + address + "'))) RETURNING id");
        }
        return account;
    };
    const auto emailOf = [&](const QString& account) {
        return superuser("SELECT email FROM auth.users WHERE id = '" + account + "'");
    };
    const auto listed = [&](const QString& row) {
        return superuser("SELECT reason FROM veyrune_meta.unrestored_addresses WHERE row_id = '" + row + "'");
    };

    const QString vesna = cutAccount(at("esna"), { at("vesna") });
    const QString ann = cutAccount(at("ann", "site.t"), { at("ann", "site.tv") });
    const QString unknown = cutAccount(at("bo", "site.t"), {});
    const QString twoWays = cutAccount(at("ik"), { at("vik"), at("vvik") });

    // "era" is someone else, who took the invitation meant for "vera"; "ed"
    // is "ved" cut, who took the invitation meant for them.
    const TestUser era = signUp(at("era"));
    const TestUser ved { cutAccount(at("ed"), { at("ved") }), at("ed"), {}, {}, {} };
    const ItemKind& goal = itemKinds()[0];
    struct Invitation
    {
        const char* what;
        QString sentTo;
        QString storedAs;
        QString acceptedBy;
        QString item;
        QString id;
    };
    std::vector<Invitation> invitations { { "to vera, taken by era", at("vera"), at("era"), era.id, {}, {} },
        { "to ved, taken by ved", at("ved"), at("ed"), ved.id, {}, {} } };
    for (Invitation& invitation : invitations) {
        invitation.item = sharing->createItem(owner, goal);
        const QJsonObject row = sharing->invite(owner, goal, invitation.item, invitation.storedAs);
        invitation.id = row[u"id"].toString();
        superuser("UPDATE public.partner_invites SET status = 'accepted', invitee_user_id = '"
            + invitation.acceptedBy + "', responded_at = now() WHERE id = '" + invitation.id
            + "' RETURNING id");
        superuser(
            "INSERT INTO public.goal_partners (goal_id, partner_user_id, role, status, invited_by) VALUES ('"
            + invitation.item + "', '" + invitation.acceptedBy + "', 'editor', 'active', '" + owner.id
            + "') RETURNING goal_id");
        // The mail the owner sent names the address as it was written.
        superuser("INSERT INTO veyrune_meta.functions_outbox (function_name, sender_id, sender_email, body) "
                  "VALUES ('send-event-invite', '"
            + owner.id + "', '" + owner.email + "', jsonb_build_object('invitee_email', '" + invitation.sentTo
            + "')) RETURNING id");
    }

    superuser("SELECT private.restore_cut_addresses()");

    EXPECT_EQ(emailOf(vesna), at("vesna"));
    EXPECT_EQ(emailOf(ann), at("ann", "site.tv"));
    EXPECT_EQ(emailOf(ved.id), at("ved"));
    EXPECT_EQ(emailOf(era.id), at("era")) << "someone else's account keeps its own address";
    EXPECT_EQ(emailOf(unknown), at("bo", "site.t"));
    EXPECT_EQ(listed(unknown), u"cut, and no record holds the address it was");
    EXPECT_EQ(emailOf(twoWays), at("ik"));
    EXPECT_TRUE(listed(twoWays).startsWith(u"its records hold more than one address"))
        << listed(twoWays).toStdString();
    EXPECT_TRUE(listed(vesna).isEmpty());

    const auto partners = [&](const Invitation& invitation) {
        return superuser("SELECT count(*) FROM public.goal_partners WHERE goal_id = '" + invitation.item
            + "' AND partner_user_id = '" + invitation.acceptedBy + "'");
    };
    const auto invitationState = [&](const Invitation& invitation) {
        return superuser("SELECT invitee_email || ' ' || status FROM public.partner_invites WHERE id = '"
            + invitation.id + "'");
    };
    EXPECT_EQ(invitationState(invitations[0]), at("vera") + QStringLiteral(" pending"));
    EXPECT_EQ(partners(invitations[0]), u"0") << "era is no partner of what was sent to vera";
    EXPECT_EQ(invitationState(invitations[1]), at("ved") + QStringLiteral(" accepted"));
    EXPECT_EQ(partners(invitations[1]), u"1");

    const TestUser vera = signUp(at("vera"));
    EXPECT_EQ(
        sharing->rpc(vera, "process_pending_invites_for_user", {}).json()[u"processed_count"].toInt(-1), 1)
        << "the invitation now waits for vera";
}

} // namespace
