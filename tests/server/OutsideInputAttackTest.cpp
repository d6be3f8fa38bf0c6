#include "SharingSupport.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

// Attacks on the backend from another account, over the gateway: what a team
// member reads of people who have not joined, arguments of the wrong shape,
// what an invitation's answer tells whoever holds its link, and texts longer
// than the store keeps.

namespace {

QByteArray compact(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

class OutsideInputAttackTest : public SharingTest
{
protected:
    // The addresses of the memberships a reader gets from `relation` for a team.
    static QSet<QString> addressesRead(const TestUser& reader, const QString& relation, const QString& team)
    {
        const HttpReply reply = sharing->get(reader, relation, "team_id=eq." + team.toStdString());
        EXPECT_EQ(reply.status, 200) << reply.body.constData();
        QSet<QString> addresses;
        for (const QJsonValue& row : reply.rows())
            addresses.insert(row[u"email"].toString());
        return addresses;
    }

    static void addMember(
        const QString& team, const QString& userId, const QString& email, const char* status)
    {
        sharing->superuserText(
            QStringLiteral("INSERT INTO public.team_members (team_id, user_id, email, status, "
                           "invited_by) VALUES ('%1', %2, '%3', '%4', '%5')")
                .arg(team, userId.isEmpty() ? QStringLiteral("NULL") : "'" + userId + "'", email,
                    QLatin1String(status), owner.id));
    }
};

// A team's pending and account-less invitations, with their addresses, are
// the owner's alone; a member reads the members who accepted, and an invitee
// its own invitation.
TEST_F(OutsideInputAttackTest, TeamMembersReadOnlyTheMembersWhoJoined)
{
    const TestUser colleague = http->signUp();
    const QString team = newUuid();
    sharing->superuserText(
        QStringLiteral("INSERT INTO public.teams (id, owner_id, name) VALUES ('%1', '%2', 'Crew')")
            .arg(team, owner.id));
    const QString nobody = QStringLiteral("no.account.%1@example.test").arg(newUuid());
    addMember(team, partner.id, partner.email, "accepted");
    addMember(team, colleague.id, colleague.email, "accepted");
    addMember(team, stranger.id, stranger.email, "pending");
    addMember(team, {}, nobody, "pending");

    const QSet<QString> joined { partner.email, colleague.email };
    struct Case
    {
        const char* name;
        const TestUser* reader;
        QSet<QString> addresses;
    };
    const Case cases[] = {
        { "the owner", &owner, joined + QSet<QString> { stranger.email, nobody } },
        { "a member who joined", &partner, joined },
        { "an invitee who has not answered", &stranger, { stranger.email } },
    };
    for (const Case& c : cases) {
        for (const QString& relation : { QStringLiteral("team_members"), QStringLiteral("v_team_members") }) {
            SCOPED_TRACE(std::string(c.name) + " reading " + relation.toStdString());
            EXPECT_EQ(addressesRead(*c.reader, relation, team), c.addresses);
        }
    }
}

// A JSON string given for a jsonb parameter stays a string: the text inside
// it is never read as the list or object it spells, and the function
// refuses it (22023) with nothing changed.
TEST_F(OutsideInputAttackTest, ATextGivenForAJsonArgumentIsNoListOrObject)
{
    const QString block = newUuid();
    const QJsonArray keep { QJsonObject { { "id", block }, { "label", "Lunch" }, { "start_time", "12:00" },
        { "end_time", "13:00" }, { "updated_at", "2026-01-01T00:00:00Z" } } };
    ASSERT_EQ(sharing->rpc(owner, "apply_unavailable_block_changes", { { "p_changes", keep } }).status, 200);
    const QJsonArray removal { QJsonObject { { "id", block }, { "updated_at", "2026-01-02T00:00:00Z" },
        { "deleted_at", "2026-01-02T00:00:00Z" } } };
    const QString goal = sharing->createItem(owner, itemKinds()[0]);

    struct Case
    {
        const char* name;
        const char* function;
        QJsonObject arguments;
        QString unchanged; // a superuser query that answers "t" while nothing changed
    };
    const Case cases[] = {
        { "a block deletion spelled as a string", "apply_unavailable_block_changes",
            { { "p_changes", QString::fromUtf8(compact(removal)) } },
            "SELECT deleted_at IS NULL FROM public.unavailable_blocks WHERE id = '" + block + "'" },
        { "an empty list spelled as a string", "apply_unavailable_block_changes", { { "p_changes", "[]" } },
            "SELECT deleted_at IS NULL FROM public.unavailable_blocks WHERE id = '" + block + "'" },
        { "an activity's payload spelled as a string", "log_partner_event",
            { { "p_goal_id", goal }, { "p_type", "nudge" }, { "p_payload", "{\"message\": \"hi\"}" } },
            "SELECT count(*) = 0 FROM public.goal_partner_events WHERE goal_id = '" + goal + "'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = sharing->rpc(owner, c.function, c.arguments);
        EXPECT_EQ(reply.status, 400) << reply.body.constData();
        EXPECT_EQ(reply.code(), u"22023") << reply.body.constData();
        EXPECT_EQ(sharing->superuserText(c.unchanged), u"t");
    }
    const HttpReply asObject = sharing->rpc(owner, "log_partner_event",
        { { "p_goal_id", goal }, { "p_type", "nudge" },
            { "p_payload", QJsonObject { { "message", "hi" } } } });
    EXPECT_EQ(asObject.status, 204) << "the same payload as an object is taken: "
                                    << asObject.body.constData();
}

// Whoever holds an invitation's link learns nothing of the invitee from its
// answer: not the address it was sent to, for every kind.
TEST_F(OutsideInputAttackTest, AnInvitationsAnswerCarriesNoOnesAddress)
{
    for (const ItemKind& kind : itemKinds()) {
        SCOPED_TRACE(kind.name);
        const QString address = QStringLiteral("invitee.%1@example.test").arg(newUuid());
        const QJsonObject toAddress = sharing->invite(owner, kind, sharing->createItem(owner, kind), address);
        const QJsonObject toPartner
            = sharing->invite(owner, kind, sharing->createItem(owner, kind), partner.email, partner.id);
        for (const QJsonObject& invite : { toAddress, toPartner }) {
            const HttpReply byLink = sharing->rpc(stranger,
                QStringLiteral("accept_%1_partner_invite").arg(QLatin1String(kind.name)),
                { { "p_token", invite.value(u"token") } });
            EXPECT_EQ(byLink.status, 200) << byLink.body.constData();
            EXPECT_EQ(byLink.json().object(), QJsonObject({ { "success", true }, { "needs_signup", true } }));
            EXPECT_FALSE(byLink.body.contains(invite.value(u"invitee_email").toString().toUtf8()));
        }
        const QString kindWord = QLatin1String(kind.name);
        if (kindWord == u"event" || kindWord == u"appointment") {
            const HttpReply byId
                = sharing->rpc(stranger, QStringLiteral("accept_%1_partner_invite").arg(kindWord),
                    { { "p_invite_id", toAddress.value(u"id") } });
            EXPECT_EQ(byId.code(), u"42501") << byId.body.constData();
            EXPECT_FALSE(byId.body.contains(address.toUtf8())) << byId.body.constData();
        }
    }
    const HttpReply fromList = sharing->rpc(stranger, "accept_partner_invite",
        { { "p_token",
            sharing
                ->invite(owner, itemKinds()[0], sharing->createItem(owner, itemKinds()[0]), partner.email,
                    partner.id)
                .value(u"token") } });
    EXPECT_EQ(fromList.code(), u"42501") << fromList.body.constData();
    EXPECT_FALSE(fromList.body.contains(partner.email.toUtf8())) << fromList.body.constData();
}

// Texts are bounded as the store bounds them, for whoever writes: one past
// the limit is refused as too long (22001), the limit itself is taken, and the
// limit counts characters, not bytes.
TEST_F(OutsideInputAttackTest, TextsLongerThanTheStoreKeepsAreRefused)
{
    const ItemKind& goalKind = itemKinds()[0];
    const QString goal = sharing->createItem(owner, goalKind);
    sharing->link(goalKind, goal, partner, QStringLiteral("editor"));
    const QString event = sharing->createItem(owner, itemKinds()[3]);
    const QString wide = QString(999, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80"); // 1,000 characters

    struct Case
    {
        const char* name;
        const TestUser* writer;
        QString table;
        QJsonObject row; // the text goes in under `column`
        QString column;
        int limit;
    };
    const Case cases[] = {
        { "a goal's title", &owner, "goals", { { "user_id", owner.id } }, "title", 1000 },
        { "a shared goal's step, by its editor", &partner, "goal_steps", { { "goal_id", goal } }, "title",
            1000 },
        { "a note on the shared goal, by its editor", &partner, "goal_notes",
            { { "goal_id", goal }, { "user_id", partner.id } }, "text", 100'000 },
        { "a task's description", &owner, "tasks", { { "user_id", owner.id }, { "title", "Buy shoes" } },
            "description", 100'000 },
        { "a category's name", &owner, "categories", { { "user_id", owner.id } }, "name", 1000 },
        { "an attendee's name", &owner, "event_attendees", { { "event_id", event } }, "name", 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto write = [&](const QString& text) {
            QJsonObject row = c.row;
            row.insert("id", newUuid());
            row.insert(c.column, text);
            return sharing->insert(*c.writer, c.table, row);
        };
        const HttpReply tooLong = write(QString(c.limit + 1, u'x'));
        EXPECT_EQ(tooLong.status, 400) << tooLong.body.constData();
        EXPECT_EQ(tooLong.code(), u"22001") << tooLong.body.constData();
        const HttpReply atTheLimit = write(QString(c.limit, u'x'));
        EXPECT_EQ(atTheLimit.status, 201) << atTheLimit.body.left(300).constData();
    }
    const HttpReply characters = sharing->insert(
        owner, "goals", { { "id", newUuid() }, { "user_id", owner.id }, { "title", wide } });
    EXPECT_EQ(characters.status, 201)
        << "1,000 characters in 1,003 bytes: " << characters.body.left(300).constData();
    const HttpReply renamed = sharing->patch(
        partner, "goals", "id=eq." + goal.toStdString(), { { "title", QString(1001, u'x') } });
    EXPECT_EQ(renamed.code(), u"22001")
        << "an editor's rename is bounded as an insert: " << renamed.body.constData();
}

} // namespace
