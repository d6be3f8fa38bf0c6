#include "SharingSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

// Inviting partners to a habit, reading its partners, and who may remove one.

namespace {

class HabitPartnerRulesTest : public SharingTest
{
protected:
    const ItemKind& habit = itemKinds()[2];

    HttpReply invite(const TestUser& sender, const QString& habitId, const QJsonValue& email,
        const QString& role, const QJsonValue& userId = QJsonValue(), int days = 14)
    {
        QJsonObject params { { "p_habit_id", habitId }, { "p_invitee_email", email }, { "p_role", role },
            { "p_expires_in_days", days } };
        if (!userId.isNull())
            params.insert("p_invitee_user_id", userId);
        return sharing->rpc(sender, QStringLiteral("create_habit_partner_invite"), params);
    }

    static QString idOf(const HttpReply& reply)
    {
        return QJsonDocument::fromJson("[" + reply.body + "]").array().first().toString();
    }

    QString stored(const QString& inviteId)
    {
        return sharing->superuserText(
            "SELECT role || ' ' || coalesce(invitee_email, 'no address') || ' ' || "
            "coalesce(invitee_user_id::text, 'no account') || ' ' || inviter_user_id::text "
            "FROM public.partner_invites WHERE item_type = 'habit' AND id = '"
            + inviteId + "'");
    }
};

TEST_F(HabitPartnerRulesTest, RolesAddressesAndLengthsAreCheckedAndStoredPlainly)
{
    struct Case
    {
        const char* email;
        const char* role;
        int days;
        const char* refusal; // none: taken
        const char* roleStored;
    };
    const Case cases[] { { "  Friend@Example.TEST ", "participant", 14, nullptr, "participant" },
        { "a@example.test", "VIEWER", 1, nullptr, "viewer" },
        { "b@example.test", "Coach", 30, nullptr, "coach" },
        { "c@example.test", "editor", 14, "22023", nullptr }, { "c@example.test", "", 14, "22023", nullptr },
        { "c@example.test", "viewer", 0, "22023", nullptr },
        { "c@example.test", "viewer", 31, "22023", nullptr }, { "Ann Lee", "viewer", 14, "22023", nullptr },
        { "two@@example.test", "viewer", 14, "22023", nullptr }, { "", "viewer", 14, "22023", nullptr } };
    const QString habitId = sharing->createItem(owner, habit);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.role + " / " + std::to_string(c.days));
        const HttpReply reply
            = invite(owner, habitId, QString::fromLatin1(c.email), c.role, QJsonValue(), c.days);
        if (c.refusal) {
            EXPECT_EQ(reply.code(), c.refusal) << reply.body.constData();
            continue;
        }
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
        const QString address = QString::fromLatin1(c.email).trimmed().toLower();
        EXPECT_EQ(stored(idOf(reply)),
            QString::fromLatin1(c.roleStored) + " " + address + " no account " + owner.id.toLower());
    }
}

TEST_F(HabitPartnerRulesTest, OnlyTheOwnerInvitesAndNobodyInvitesThemselvesOrAPartnerAgain)
{
    const QString habitId = sharing->createItem(owner, habit);
    EXPECT_EQ(invite(stranger, habitId, "x@example.test", "viewer").code(), "42501");
    for (const char* role : { "viewer", "participant", "coach" }) {
        sharing->link(habit, habitId, partner, role);
        EXPECT_EQ(invite(partner, habitId, "x@example.test", "viewer").code(), "42501")
            << "a " << role << " is refused";
    }
    EXPECT_EQ(invite(owner, habitId, owner.email, "viewer").status, 400) << "no self-invitation";
    EXPECT_EQ(invite(owner, habitId, partner.email, "viewer").status, 400) << "already a partner";
    EXPECT_EQ(
        invite(owner, QUuid::createUuid().toString(QUuid::WithoutBraces), "x@example.test", "viewer").status,
        400);
}

TEST_F(HabitPartnerRulesTest, SomeoneFoundByNameIsInvitedByAccountAcceptsAndIsListedWithAProfile)
{
    const QString habitId = sharing->createItem(owner, habit);
    const HttpReply found = invite(owner, habitId, QJsonValue(), "participant", stranger.id);
    ASSERT_EQ(found.status, 200) << found.body.constData();
    EXPECT_EQ(
        stored(idOf(found)), "participant no address " + stranger.id.toLower() + " " + owner.id.toLower())
        << "the address stays on the server";
    EXPECT_EQ(idOf(invite(owner, habitId, QJsonValue(), "viewer", stranger.id)), idOf(found))
        << "asking again renews the waiting invitation";

    const QString token
        = sharing->superuserText("SELECT token FROM public.partner_invites WHERE id = '" + idOf(found) + "'");
    const HttpReply accepted
        = sharing->rpc(stranger, "accept_habit_partner_invite", { { "p_token", token } });
    ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
    EXPECT_EQ(sharing->visible(stranger, "habits", "id", habitId), 1);
    EXPECT_EQ(sharing->visible(owner, "v_habit_partners_detailed", "habit_id", habitId), 1);
    EXPECT_EQ(sharing->visible(stranger, "v_habit_partners_detailed", "habit_id", habitId), 1);
    EXPECT_EQ(sharing->visible(partner, "v_habit_partners_detailed", "habit_id", habitId), 0)
        << "nobody else reads who shares the habit";
    const HttpReply listed
        = sharing->get(owner, "v_habit_partners_detailed", "habit_id=eq." + habitId.toStdString());
    ASSERT_EQ(listed.rows().size(), 1);
    EXPECT_EQ(listed.rows().first().toObject().value("role").toString(), "viewer") << "the renewed role";
    EXPECT_EQ(listed.rows().first().toObject().value("user_id").toString(), stranger.id.toLower());

    const TestUser hidden = http->signUp();
    sharing->superuserText(
        "UPDATE public.profiles SET is_discoverable = false WHERE id = '" + hidden.id + "' RETURNING id");
    EXPECT_EQ(invite(owner, habitId, QJsonValue(), "viewer", hidden.id).status, 400)
        << "someone who may not be found is not invited by account";
}

} // namespace
