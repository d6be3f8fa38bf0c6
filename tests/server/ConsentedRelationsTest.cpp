#include "SharingSupport.h"

#include <QJsonArray>

#include <functional>

#include <gtest/gtest.h>

// Rows that name someone without asking them (a partner link, a team
// membership, an attendee row, an invitation) give nothing of that person's
// profile or address: they count once the person answered.

namespace {

class ConsentedRelationsTest : public SharingTest
{
protected:
    static std::string idIs(const QString& id) { return "id=eq." + id.toStdString(); }

    // The rows of the person's profile the caller reads.
    static HttpReply profileOf(const TestUser& reader, const TestUser& person)
    {
        return sharing->get(reader, "profiles", idIs(person.id) + "&select=id,email");
    }

    static QString newTeam(const TestUser& teamOwner)
    {
        const QString team = newUuid();
        EXPECT_EQ(sharing
                      ->upsert(teamOwner, "teams",
                          { { "id", team }, { "owner_id", teamOwner.id }, { "name", "Climbers" } })
                      .status,
            201);
        return team;
    }

    // A membership the team's owner writes; the member answers it or not.
    static QString addMember(const QString& team, const TestUser& teamOwner, const TestUser& member)
    {
        const QString membership = newUuid();
        EXPECT_EQ(sharing
                      ->upsert(teamOwner, "team_members",
                          { { "id", membership }, { "team_id", team }, { "user_id", member.id },
                              { "email", "member@example.test" }, { "invited_by", teamOwner.id } })
                      .status,
            201);
        return membership;
    }
};

// Each attack: the owner writes, alone, a row naming a stranger who lets
// nobody find them; the write is refused or holds nothing of theirs, and
// their profile stays closed.
TEST_F(ConsentedRelationsTest, AStrangerNamedInTheCallersOwnRowsStaysUnread)
{
    const TestUser victim = http->signUp();
    sharing->superuserText(
        "UPDATE public.profiles SET is_discoverable = false WHERE id = '" + victim.id + "' RETURNING id");
    const TestUser attacker = http->signUp();

    struct Attack
    {
        std::string what;
        std::function<HttpReply()> request;
        int status;
    };
    std::vector<Attack> attacks;
    for (const ItemKind& kind : itemKinds()) {
        attacks.push_back({ std::string("a partner link on the caller's own ") + kind.name,
            [&kind, &attacker, &victim] {
                const QString item = sharing->createItem(attacker, kind);
                return sharing->upsert(attacker, kind.linkTable,
                    { { "id", newUuid() }, { kind.itemColumn, item }, { kind.partnerColumn, victim.id },
                        { "role", "viewer" }, { "status", "active" } });
            },
            403 });
    }
    attacks.push_back({ "a membership of the caller's team",
        [&] {
            const QString team = newTeam(attacker);
            addMember(team, attacker, victim);
            return sharing->get(attacker, "v_team_members", "team_id=eq." + team.toStdString());
        },
        200 });
    attacks.push_back({ "a membership of the caller's team that the caller marks accepted",
        [&] {
            const QString membership = addMember(newTeam(attacker), attacker, victim);
            return sharing->patch(attacker, "team_members", idIs(membership), { { "status", "accepted" } });
        },
        403 });
    attacks.push_back({ "an accepted membership the caller points at the stranger",
        [&] {
            const TestUser member = http->signUp();
            const QString membership = addMember(newTeam(attacker), attacker, member);
            EXPECT_EQ(sharing->patch(member, "team_members", idIs(membership), { { "status", "accepted" } })
                          .rows()
                          .size(),
                1);
            return sharing->patch(attacker, "team_members", idIs(membership), { { "user_id", victim.id } });
        },
        403 });
    for (const ItemKind* kind : { &itemKinds()[3], &itemKinds()[4] }) {
        attacks.push_back(
            { std::string("an attendee row, written as attending, on the caller's own ") + kind->name,
                [kind, &attacker, &victim] {
                    const QString item = sharing->createItem(attacker, *kind);
                    return sharing->upsert(attacker,
                        QString::fromLatin1(kind->name) + QStringLiteral("_attendees"),
                        { { "id", newUuid() }, { kind->itemColumn, item }, { "user_id", victim.id },
                            { "name", "V" }, { "rsvp_status", "attending" },
                            { "responded_at", "2026-01-01T00:00:00Z" } });
                },
                201 });
        attacks.push_back({ std::string("an invitation to attend the caller's own ") + kind->name,
            [kind, &attacker, &victim] {
                const QString item = sharing->createItem(attacker, *kind);
                sharing->upsert(attacker, QString::fromLatin1(kind->name) + QStringLiteral("_attendees"),
                    { { "id", newUuid() }, { kind->itemColumn, item }, { "user_id", victim.id },
                        { "name", "V" } });
                return sharing->rpc(attacker, QStringLiteral("send_%1_attendee_invitation").arg(kind->name),
                    { { QStringLiteral("p_%1_id").arg(kind->name), item }, { "p_invitee_user_id", victim.id },
                        { "p_invitee_email", QJsonValue() } });
            },
            200 });
    }
    attacks.push_back({ "a goal invitation to the account",
        [&] {
            sharing->superuserText("UPDATE public.profiles SET is_discoverable = true WHERE id = '"
                + victim.id + "' RETURNING id");
            const QString goal = sharing->createItem(attacker, itemKinds()[0]);
            const HttpReply sent = sharing->rpc(attacker, "create_partner_invite",
                { { "p_goal_id", goal }, { "p_invitee_email", QJsonValue() }, { "p_role", "viewer" },
                    { "p_invitee_user_id", victim.id } });
            sharing->superuserText("UPDATE public.profiles SET is_discoverable = false WHERE id = '"
                + victim.id + "' RETURNING id");
            return sent;
        },
        200 });

    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.what);
        const HttpReply reply = attack.request();
        EXPECT_EQ(reply.status, attack.status) << reply.body.constData();
        EXPECT_FALSE(reply.body.contains(victim.email.toUtf8())) << reply.body.constData();
        const HttpReply profile = profileOf(attacker, victim);
        ASSERT_EQ(profile.status, 200);
        EXPECT_TRUE(profile.rows().isEmpty()) << profile.body.constData();
    }

    // Nothing the caller reads back holds the address either.
    for (const char* table : { "partner_invites", "attendee_invitations", "event_attendees",
             "appointment_attendees", "goal_partner_events", "v_team_members" }) {
        SCOPED_TRACE(table);
        const HttpReply rows = sharing->get(attacker, table, "");
        ASSERT_EQ(rows.status, 200) << rows.body.constData();
        EXPECT_FALSE(rows.body.contains(victim.email.toUtf8())) << rows.body.constData();
    }
    EXPECT_EQ(sharing->superuserText("SELECT rsvp_status || coalesce(responded_at::text, '') FROM "
                                     "public.event_attendees WHERE user_id = '"
                  + victim.id + "'"),
        u"pending")
        << "the owner does not answer for another account";
}

// Once the person answers, both sides read each other: an accepted
// invitation, an attendee's "attending", an accepted team membership, and a
// link the team's owner writes for an accepted member.
TEST_F(ConsentedRelationsTest, AnAnswerOpensTheProfileBothWays)
{
    struct Answer
    {
        const char* what;
        std::function<void(const TestUser& inviter, const TestUser& invitee)> make;
    };
    const Answer answers[] = {
        { "an accepted goal invitation",
            [](const TestUser& inviter, const TestUser& invitee) {
                const QString goal = sharing->createItem(inviter, itemKinds()[0]);
                const HttpReply sent = sharing->rpc(inviter, "create_partner_invite",
                    { { "p_goal_id", goal }, { "p_invitee_email", QJsonValue() }, { "p_role", "viewer" },
                        { "p_invitee_user_id", invitee.id } });
                ASSERT_EQ(sent.status, 200) << sent.body.constData();
                const QString token
                    = sharing->superuserText("SELECT token FROM public.partner_invites WHERE id = '"
                        + QString::fromUtf8(sent.body).remove(u'"') + "'");
                EXPECT_EQ(profileOf(inviter, invitee).rows().size(), 0) << "not before the answer";
                EXPECT_EQ(profileOf(invitee, inviter).rows().size(), 1) << "the inviter asked";
                ASSERT_EQ(
                    sharing->rpc(invitee, "accept_partner_invite", { { "p_token", token } }).status, 200);
            } },
        { "an attendee's own answer",
            [](const TestUser& inviter, const TestUser& invitee) {
                const ItemKind& event = itemKinds()[3];
                const QString item = sharing->createItem(inviter, event);
                const QString row = newUuid();
                ASSERT_EQ(sharing
                              ->upsert(inviter, "event_attendees",
                                  { { "id", row }, { "event_id", item }, { "user_id", invitee.id },
                                      { "name", "Guest" } })
                              .status,
                    201);
                EXPECT_EQ(profileOf(inviter, invitee).rows().size(), 0) << "not before the answer";
                ASSERT_EQ(
                    sharing->patch(invitee, "event_attendees", idIs(row), { { "rsvp_status", "attending" } })
                        .rows()
                        .size(),
                    1);
            } },
        { "an accepted team membership, and the team handed to a goal",
            [](const TestUser& inviter, const TestUser& invitee) {
                const QString team = newTeam(inviter);
                const QString membership = addMember(team, inviter, invitee);
                const QString goal = sharing->createItem(inviter, itemKinds()[0]);
                const QJsonObject link { { "id", newUuid() }, { "goal_id", goal },
                    { "partner_user_id", invitee.id }, { "role", "viewer" }, { "status", "active" } };
                EXPECT_EQ(sharing->upsert(inviter, "goal_partners", link).status, 403) << "a pending member";
                EXPECT_EQ(profileOf(inviter, invitee).rows().size(), 0) << "not before the answer";
                ASSERT_EQ(
                    sharing->patch(invitee, "team_members", idIs(membership), { { "status", "accepted" } })
                        .rows()
                        .size(),
                    1);
                EXPECT_EQ(sharing->upsert(inviter, "goal_partners", link).status, 201)
                    << "an accepted member";
                EXPECT_EQ(sharing->upsert(inviter, "goal_partners", link).status, 201) << "uploaded again";
            } },
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        const TestUser inviter = http->signUp();
        const TestUser invitee = http->signUp();
        answer.make(inviter, invitee);
        for (const auto& [reader, read] :
            { std::pair { &inviter, &invitee }, std::pair { &invitee, &inviter } }) {
            const HttpReply profile = profileOf(*reader, *read);
            ASSERT_EQ(profile.rows().size(), 1) << profile.body.constData();
            EXPECT_EQ(profile.rows()[0][u"email"].toString(), read->email);
        }
    }
}

} // namespace
