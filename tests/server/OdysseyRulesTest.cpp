#include "SharingSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

// The odyssey's sharing functions and the rules of the tables the odyssey,
// time-block and timeline-settings sync writes: only the owner invites and
// removes (a partner may leave), a note stays its author's, a time block is
// one of its own count of parts, and a user has one row of timeline settings.

namespace {

class OdysseyRulesTest : public SharingTest
{
protected:
    static const ItemKind& odyssey() { return itemKinds().back(); }

    static HttpReply invite(const TestUser& caller, const QString& odysseyId, const QString& email,
        const QString& role = QStringLiteral("participant"))
    {
        return sharing->rpc(caller, QStringLiteral("invite_odyssey_partner"),
            { { "p_odyssey_id", odysseyId }, { "p_invitee_email", email }, { "p_invited_role", role } });
    }
    static QString inviteId(const HttpReply& reply)
    {
        return QJsonDocument::fromJson("[" + reply.body + "]").array().first().toString();
    }
    static HttpReply removePartner(const TestUser& caller, const QString& odysseyId, const TestUser& partner)
    {
        return sharing->rpc(caller, QStringLiteral("remove_odyssey_partner"),
            { { "p_odyssey_id", odysseyId }, { "p_partner_user_id", partner.id } });
    }
    static int partners(const QString& odysseyId)
    {
        return sharing
            ->superuserText(
                "SELECT count(*) FROM public.odyssey_partners WHERE odyssey_id = '" + odysseyId + "'")
            .toInt();
    }
};

TEST_F(OdysseyRulesTest, OnlyTheOwnerInvitesAndTheInviteeAcceptsIntoASharedOdyssey)
{
    const QString id = sharing->createItem(owner, odyssey(), QStringLiteral("Walk the coast"));

    struct Refusal
    {
        const char* name;
        TestUser caller;
        QString odysseyId;
        QString email;
        QString role;
        const char* code;
    };
    const Refusal refusals[] = {
        { "a stranger", stranger, id, partner.email, "viewer", "42501" },
        { "an odyssey not uploaded yet", owner, newUuid(), partner.email, "viewer", "P0001" },
        { "an unknown role", owner, id, partner.email, "owner", "22023" },
        { "no address", owner, id, "not an address", "viewer", "22023" },
        { "the owner's own address", owner, id, owner.email, "viewer", "P0001" },
    };
    for (const Refusal& refusal : refusals) {
        const HttpReply reply = invite(refusal.caller, refusal.odysseyId, refusal.email, refusal.role);
        EXPECT_GE(reply.status, 400) << refusal.name;
        EXPECT_EQ(reply.code(), QLatin1String(refusal.code))
            << refusal.name << ": " << reply.body.constData();
    }

    const HttpReply first = invite(owner, id, QStringLiteral("  ") + partner.email.toUpper(), "Participant");
    ASSERT_EQ(first.status, 200) << first.body.constData();
    const QString invitation = inviteId(first);
    ASSERT_FALSE(QUuid(invitation).isNull()) << "the id comes back as a JSON string";
    const HttpReply again = invite(owner, id, partner.email, "viewer");
    EXPECT_EQ(inviteId(again), invitation) << "asking again renews the waiting invitation";
    EXPECT_EQ(sharing->superuserText("SELECT role || ' ' || invitee_email || ' ' || item_title "
                                     "FROM public.partner_invites WHERE id = '"
                  + invitation + "'"),
        QStringLiteral("viewer %1 Walk the coast").arg(partner.email.toLower()));

    const QString token
        = sharing->superuserText("SELECT token FROM public.partner_invites WHERE id = '" + invitation + "'");
    const HttpReply accepted
        = sharing->rpc(partner, QStringLiteral("accept_odyssey_partner_invite"), { { "p_token", token } });
    ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
    EXPECT_EQ(sharing->visible(partner, "odysseys", "id", id), 1);
    EXPECT_EQ(sharing->visible(partner, "v_odyssey_partners", "odyssey_id", id), 1);
    EXPECT_EQ(invite(owner, id, partner.email).code(), u"P0001") << "already a partner";
}

TEST_F(OdysseyRulesTest, TheOwnerRemovesPartnersAndAPartnerMayOnlyLeave)
{
    const QString id = sharing->createItem(owner, odyssey());
    const TestUser other = http->signUp();
    sharing->link(odyssey(), id, partner, "participant");
    sharing->link(odyssey(), id, other, "viewer");

    EXPECT_EQ(removePartner(stranger, id, partner).code(), u"42501");
    EXPECT_EQ(removePartner(partner, id, other).code(), u"42501") << "a partner removes nobody else";
    EXPECT_EQ(partners(id), 2);

    EXPECT_EQ(removePartner(partner, id, partner).status, 204) << "a partner leaves";
    EXPECT_EQ(removePartner(owner, id, other).status, 204);
    EXPECT_EQ(partners(id), 0);
    EXPECT_EQ(removePartner(owner, id, other).code(), u"P0001") << "no partner: no silent success";
    EXPECT_EQ(sharing->visible(other, "odysseys", "id", id), 0) << "the removed partner reads nothing";

    // The partner rows written directly (a team's members) are the owner's too.
    const QJsonObject row { { "odyssey_id", id }, { "user_id", stranger.id }, { "role", "participant" },
        { "status", "active" } };
    EXPECT_EQ(sharing->upsert(stranger, "odyssey_partners", row).code(), u"42501");
}

TEST_F(OdysseyRulesTest, ANoteStaysItsAuthorsAndAnOdysseyItsOwners)
{
    const QString id = sharing->createItem(owner, odyssey());
    sharing->link(odyssey(), id, partner, "participant");
    const QString ownersNote = newUuid();
    const QJsonObject note { { "id", ownersNote }, { "odyssey_id", id }, { "user_id", owner.id },
        { "text", "Owner's" } };
    ASSERT_EQ(sharing->upsert(owner, "odyssey_notes", note).status, 201);
    const QJsonObject partnersNote { { "id", newUuid() }, { "odyssey_id", id }, { "user_id", partner.id },
        { "text", "Partner's" } };
    EXPECT_EQ(sharing->upsert(partner, "odyssey_notes", partnersNote).status, 201);
    EXPECT_EQ(sharing->visible(owner, "odyssey_notes", "odyssey_id", id), 2);
    EXPECT_EQ(sharing->visible(partner, "odyssey_notes", "odyssey_id", id), 2);

    QJsonObject claimed = note;
    claimed.insert("user_id", partner.id);
    claimed.insert("text", "Mine now");
    EXPECT_EQ(sharing->upsert(partner, "odyssey_notes", claimed).code(), u"42501");
    EXPECT_EQ(sharing->upsert(partner, "odyssey_notes", note).code(), u"42501");
    EXPECT_EQ(sharing->superuserText(
                  "SELECT user_id || text FROM public.odyssey_notes WHERE id = '" + ownersNote + "'"),
        owner.id + "Owner's");

    const QJsonObject takeover { { "id", id }, { "user_id", partner.id }, { "title", "Taken" } };
    EXPECT_EQ(sharing->upsert(partner, "odysseys", takeover).code(), u"42501");
}

TEST_F(OdysseyRulesTest, ATimeBlockIsOneOfItsCountOfPartsAndSettingsAreOneRowPerUser)
{
    const auto block = [](qint64 index, qint64 total) {
        return QJsonObject { { "id", newUuid() }, { "user_id", owner.id }, { "entity_id", newUuid() },
            { "entity_type", "goal" }, { "start_date", "2025-03-04T09:00:00Z" },
            { "end_date", "2025-03-04T10:00:00Z" }, { "block_index", index }, { "total_blocks", total } };
    };
    const struct
    {
        qint64 index;
        qint64 total;
        bool kept;
    } parts[] = {
        { 1, 1, true }, // an item moved to the present: the whole of its time
        { 2, 3, true },
        { 3, 3, true },
        { 1, 0, false },
        { 0, 2, false },
        { 2, 1, false },
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(testing::Message() << part.index << " of " << part.total);
        const HttpReply written = sharing->upsert(owner, "time_blocks", block(part.index, part.total));
        if (part.kept)
            EXPECT_EQ(written.status, 201) << written.body.constData();
        else
            EXPECT_EQ(written.code(), u"23514");
    }

    const auto settings = [](const TestUser& user, const QString& position) {
        return QJsonObject { { "id", newUuid() }, { "user_id", user.id }, { "position", position },
            { "height", 120.5 }, { "all_spaces", true }, { "floating", false }, { "visible", true },
            { "screen_index", 0 }, { "auto_resize", false }, { "transparent_background", false } };
    };
    for (const QString& position : { QStringLiteral("top"), QStringLiteral("bottom") }) {
        httplib::Headers headers = http->as(owner);
        headers.emplace("Prefer", "return=representation,resolution=merge-duplicates");
        const HttpReply reply = http->send("POST", "/rest/v1/timeline_settings?on_conflict=user_id", headers,
            QJsonDocument(settings(owner, position)).toJson());
        EXPECT_LT(reply.status, 300) << reply.body.constData();
    }
    EXPECT_EQ(
        sharing->superuserText("SELECT count(*) || position FROM public.timeline_settings WHERE user_id = '"
            + owner.id + "' GROUP BY position"),
        u"1bottom");
}

} // namespace
