#include "SharingSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <string_view>

// The functions that answer invitations, waiting invitations and partner
// activity: each decides from the caller's token, answers as the clients
// decode it, and fails with an error status rather than a cheerful body.

namespace {

class InvitationFunctionsTest : public SharingTest
{
protected:
    static QJsonObject token(const QJsonObject& invite) { return { { "p_token", invite.value(u"token") } }; }
    static QString function(const char* verb, const ItemKind& kind)
    {
        return QStringLiteral("%1_%2_partner_invite").arg(QLatin1String(verb), QLatin1String(kind.name));
    }
    static QString inviteStatus(const QJsonObject& invite)
    {
        return sharing->superuserText(
            "SELECT status FROM public.partner_invites WHERE id = '" + invite.value(u"id").toString() + "'");
    }
};

// Each kind's invitation function hands its kind to one writer, which
// refuses a kind it does not know before it writes anything.
TEST_F(InvitationFunctionsTest, TheInvitationWriterRefusesAKindItDoesNotKnow)
{
    const QString goal = sharing->createItem(owner, itemKinds().front());
    for (const char* kind : { "team", "Goal", "" }) {
        SCOPED_TRACE(kind);
        SqlParams params;
        params.add(QByteArray(kind));
        params.add(goal.toUtf8());
        params.add(partner.email.toUtf8());
        const PgResult refused = http->superuser(
            QStringLiteral("SELECT private.invite_partner($1, $2::uuid, $3, NULL, 'viewer', 14)"), params);
        EXPECT_EQ(refused.sqlState(), u"22023");
        EXPECT_EQ(refused.message(), QStringLiteral("Unknown kind of item: ") + QLatin1String(kind));
    }
    EXPECT_EQ(
        sharing->superuserText("SELECT count(*) FROM public.partner_invites WHERE item_id = '" + goal + "'"),
        u"0");
}

TEST_F(InvitationFunctionsTest, EachKindIsAcceptedAndDeclinedThroughItsOwnFunctions)
{
    for (const ItemKind& kind : itemKinds()) {
        SCOPED_TRACE(kind.name);
        const QString accepted = sharing->createItem(owner, kind);
        const QJsonObject acceptance = sharing->invite(owner, kind, accepted, partner.email, {}, "editor");
        EXPECT_EQ(sharing->visible(partner, kind.table, "id", accepted), 0);

        const HttpReply answer = sharing->rpc(partner, function("accept", kind), token(acceptance));
        ASSERT_EQ(answer.status, 200) << answer.body.constData();
        EXPECT_EQ(answer.json().object(), QJsonObject({ { "success", true }, { "item_id", accepted } }));
        EXPECT_EQ(inviteStatus(acceptance), u"accepted");
        EXPECT_EQ(sharing->visible(partner, kind.table, "id", accepted), 1);
        const HttpReply link = sharing->get(partner, kind.linkTable,
            std::string(kind.itemColumn) + "=eq." + accepted.toStdString()
                + "&select=role,status,invited_by");
        ASSERT_EQ(link.rows().size(), 1);
        EXPECT_EQ(link.rows()[0].toObject(),
            QJsonObject({ { "role", "editor" }, { "status", "active" }, { "invited_by", owner.id } }));

        const QString declined = sharing->createItem(owner, kind);
        const QJsonObject refusal = sharing->invite(owner, kind, declined, partner.email, partner.id);
        const HttpReply no = sharing->rpc(partner, function("decline", kind), token(refusal));
        EXPECT_EQ(no.status, 200) << no.body.constData();
        EXPECT_EQ(inviteStatus(refusal), u"declined");
        EXPECT_EQ(sharing->visible(partner, kind.table, "id", declined), 0);
        EXPECT_EQ(sharing->rpc(partner, function("accept", kind), token(refusal)).json()[u"error"].toString(),
            u"This invitation has already been answered");
    }
}

// What an invitation link answers; the link handler shows "error" or the
// sign-in request to the user as they stand.
TEST_F(InvitationFunctionsTest, LinkAnswersSayWhatHappened)
{
    const ItemKind& goal = itemKinds()[0];
    const ItemKind& task = itemKinds()[1];
    const auto inviteTo = [&](const QString& email, const QString& id = {}) {
        return sharing->invite(owner, goal, sharing->createItem(owner, goal), email, id);
    };
    const QJsonObject elsewhere = inviteTo(QStringLiteral("someone.else@example.test"));
    const QJsonObject boundToStranger = inviteTo(stranger.email, stranger.id);
    const QJsonObject expired = inviteTo(partner.email);
    sharing->superuserText(
        "UPDATE public.partner_invites SET expires_at = now() - interval '1 minute' WHERE id = '"
        + expired.value(u"id").toString() + "'");
    const QJsonObject twice = inviteTo(partner.email.toUpper());
    const QJsonObject forTask = sharing->invite(owner, task, sharing->createItem(owner, task), partner.email);

    struct Case
    {
        const char* name;
        QString function;
        QJsonObject arguments;
        QJsonObject answer;
    };
    const Case cases[] = {
        // The sign-in request names no address: whoever holds the link
        // learns nothing of the invitee.
        { "sent to another address", "accept_goal_partner_invite", token(elsewhere),
            { { "success", true }, { "needs_signup", true } } },
        { "sent to another account", "accept_goal_partner_invite", token(boundToStranger),
            { { "success", true }, { "needs_signup", true } } },
        { "expired", "accept_goal_partner_invite", token(expired),
            { { "success", false }, { "error", "This invitation has expired" } } },
        { "unknown token", "accept_goal_partner_invite", { { "p_token", "0123456789abcdef" } },
            { { "success", false }, { "error", "Invitation not found" } } },
        { "a task token at the goal function", "accept_goal_partner_invite", token(forTask),
            { { "success", false }, { "error", "Invitation not found" } } },
        { "address in other letter case", "accept_goal_partner_invite", token(twice),
            { { "success", true }, { "item_id", twice.value(u"item_id") } } },
        { "the same link again", "accept_goal_partner_invite", token(twice),
            { { "success", true }, { "item_id", twice.value(u"item_id") } } },
    };
    for (const Case& c : cases) {
        const HttpReply reply = sharing->rpc(partner, c.function, c.arguments);
        EXPECT_EQ(reply.status, 200) << c.name << ": " << reply.body.constData();
        EXPECT_EQ(reply.json().object(), c.answer) << c.name << ": " << reply.body.constData();
    }
    EXPECT_EQ(inviteStatus(elsewhere), u"pending");
    EXPECT_EQ(inviteStatus(boundToStranger), u"pending");
}

TEST_F(InvitationFunctionsTest, FailedAnswersAreErrorStatuses)
{
    const ItemKind& goal = itemKinds()[0];
    const QJsonObject strangers
        = sharing->invite(owner, goal, sharing->createItem(owner, goal), stranger.email);
    const QJsonObject mine = sharing->invite(owner, goal, sharing->createItem(owner, goal), partner.email);
    const QJsonObject gone = sharing->invite(owner, goal, sharing->createItem(owner, goal), partner.email);
    sharing->superuserText("DELETE FROM public.goals WHERE id = '" + gone.value(u"item_id").toString() + "'");
    ASSERT_EQ(sharing->rpc(partner, "accept_partner_invite", token(mine)).status, 200);

    struct Case
    {
        const char* name;
        const char* function;
        QJsonObject arguments;
        int status;
        const char* message;
    };
    const Case cases[] = {
        { "decline of another's invitation", "decline_goal_partner_invite", token(strangers), 403,
            "This invitation was sent to another account" },
        { "decline of an unknown token", "decline_goal_partner_invite", { { "p_token", "nothing" } }, 400,
            "Invitation not found" },
        { "decline after accepting", "decline_partner_invite", token(mine), 400,
            "This invitation has already been answered" },
        { "list accept of another's invitation", "accept_partner_invite", token(strangers), 403,
            "This invitation was sent to another account" },
        { "list accept of a removed item", "accept_partner_invite", token(gone), 400,
            "The shared item no longer exists" },
        { "list decline of an unknown token", "decline_partner_invite", { { "p_token", "nothing" } }, 400,
            "Invitation not found" },
    };
    for (const Case& c : cases) {
        const HttpReply reply = sharing->rpc(partner, c.function, c.arguments);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body.constData();
        EXPECT_EQ(reply.json()[u"message"].toString(), QLatin1String(c.message)) << c.name;
    }
    EXPECT_EQ(inviteStatus(strangers), u"pending");
}

TEST_F(InvitationFunctionsTest, EventAndAppointmentInvitationsAreAnsweredByTheirId)
{
    for (const ItemKind* kind : { &itemKinds()[3], &itemKinds()[4] }) {
        SCOPED_TRACE(kind->name);
        const QString item = sharing->createItem(owner, *kind);
        const QJsonObject invite = sharing->invite(owner, *kind, item, partner.email, partner.id);
        const QJsonObject byId { { "p_invite_id", invite.value(u"id") } };

        EXPECT_EQ(sharing->rpc(stranger, function("accept", *kind), byId).status, 403);
        const HttpReply accepted = sharing->rpc(partner, function("accept", *kind), byId);
        ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
        EXPECT_EQ(QJsonDocument::fromJson("[" + accepted.body + "]").array().first().toString(), item);
        EXPECT_EQ(sharing->visible(partner, kind->table, "id", item), 1);

        const QJsonObject another
            = sharing->invite(owner, *kind, sharing->createItem(owner, *kind), partner.email);
        const HttpReply declined
            = sharing->rpc(partner, function("decline", *kind), { { "p_invite_id", another.value(u"id") } });
        EXPECT_EQ(declined.status, 204) << declined.body.constData();
        EXPECT_EQ(inviteStatus(another), u"declined");
        EXPECT_EQ(
            sharing->rpc(partner, function("decline", *kind), { { "p_invite_id", newUuid() } }).status, 400);
    }
}

TEST_F(InvitationFunctionsTest, InvitationsWaitingForAnAccountAreAcceptedAtItsFirstSignIn)
{
    const QString address
        = QStringLiteral("late-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    const ItemKind& goal = itemKinds()[0];
    const ItemKind& habit = itemKinds()[2];
    const QString sharedGoal = sharing->createItem(owner, goal);
    const QString sharedHabit = sharing->createItem(owner, habit);
    sharing->invite(owner, goal, sharedGoal, address.toUpper());
    sharing->invite(owner, habit, sharedHabit, address);
    const QJsonObject bound
        = sharing->invite(owner, goal, sharing->createItem(owner, goal), address, stranger.id);

    const HttpReply signUp = http->send("POST", "/auth/v1/signup", http->anon(),
        QJsonDocument(QJsonObject { { "email", address }, { "password", "correct horse" } }).toJson());
    ASSERT_EQ(signUp.status, 200) << signUp.body.constData();
    TestUser late;
    late.id = signUp.json()[u"user"][u"id"].toString();
    late.accessToken = signUp.json()[u"access_token"].toString();

    const HttpReply forSomeoneElse
        = sharing->rpc(late, "process_pending_invites_for_user", { { "p_user_id", stranger.id } });
    EXPECT_EQ(forSomeoneElse.status, 403) << forSomeoneElse.body.constData();
    EXPECT_EQ(sharing->visible(late, "goals", "id", sharedGoal), 0);

    const HttpReply first
        = sharing->rpc(late, "process_pending_invites_for_user", { { "p_user_id", late.id.toUpper() } });
    ASSERT_EQ(first.status, 200) << first.body.constData();
    EXPECT_EQ(first.json().object(), QJsonObject({ { "success", true }, { "processed_count", 2 } }));
    EXPECT_EQ(sharing->visible(late, "goals", "id", sharedGoal), 1);
    EXPECT_EQ(sharing->visible(late, "habits", "id", sharedHabit), 1);
    EXPECT_EQ(inviteStatus(bound), u"pending") << "an invitation bound to another account was taken";

    const HttpReply again
        = sharing->rpc(late, "process_pending_invites_for_user", { { "p_user_id", late.id } });
    EXPECT_EQ(again.json()[u"processed_count"].toInt(), 0);
}

// The pending lists are the caller's: only the address the caller signs in
// with matches, and an inviter does not see what it sent, except that the
// owner of an event or appointment reads back its own invitations (to
// address their e-mail).
TEST_F(InvitationFunctionsTest, PendingViewsShowTheCallersOwnInvitations)
{
    for (const ItemKind& kind : itemKinds()) {
        SCOPED_TRACE(kind.name);
        const QString item = sharing->createItem(owner, kind);
        sharing->invite(owner, kind, item, partner.email);
        sharing->invite(owner, kind, item, stranger.email, stranger.id);
        const QString view = QStringLiteral("v_pending_%1_partner_invites").arg(QLatin1String(kind.name));
        const std::string forItem = std::string(kind.itemColumn) + "=eq." + item.toStdString();
        EXPECT_EQ(sharing->get(partner, view, forItem).rows().size(), 1);
        EXPECT_EQ(sharing->get(stranger, view, forItem).rows().size(), 1);
        const bool readsBack
            = kind.name == std::string_view("event") || kind.name == std::string_view("appointment");
        EXPECT_EQ(sharing->get(owner, view, forItem).rows().size(), readsBack ? 2 : 0);
    }
}

TEST_F(InvitationFunctionsTest, PartnerActivityIsWrittenInTheCallersName)
{
    const ItemKind& goal = itemKinds()[0];
    const QString item = sharing->createItem(owner, goal);
    sharing->link(goal, item, partner, "viewer");
    const auto nudge = [&](const TestUser& from, const QJsonObject& extra = {}) {
        QJsonObject arguments { { "p_goal_id", item }, { "p_type", "nudge" } };
        for (auto it = extra.begin(); it != extra.end(); ++it)
            arguments.insert(it.key(), it.value());
        return sharing->rpc(from, "log_partner_event", arguments);
    };

    EXPECT_EQ(
        nudge(partner, { { "p_target_user_id", owner.id }, { "p_payload", QJsonObject() } }).status, 204);
    EXPECT_EQ(nudge(owner).status, 204);
    EXPECT_EQ(nudge(stranger).status, 403);
    EXPECT_EQ(nudge(partner, { { "p_target_user_id", stranger.id } }).status, 400);
    EXPECT_EQ(nudge(partner, { { "p_payload", QJsonArray { "x" } } }).status, 400);

    const HttpReply feed = sharing->get(owner, "goal_partner_events",
        "goal_id=eq." + item.toStdString()
            + "&order=created_at.asc&select=actor_user_id,target_user_id,type");
    ASSERT_EQ(feed.rows().size(), 2);
    EXPECT_EQ(feed.rows()[0].toObject(),
        QJsonObject(
            { { "actor_user_id", partner.id }, { "target_user_id", owner.id }, { "type", "nudge" } }));
    EXPECT_EQ(feed.rows()[1][u"actor_user_id"].toString(), owner.id);

    // A removal row written directly names the caller as actor and remover,
    // whatever the client put there.
    const HttpReply forged = http->send(
        "POST", "/rest/v1/goal_partner_events",
        [&] {
            httplib::Headers headers = http->as(partner);
            headers.emplace("Prefer", "return=representation");
            return headers;
        }(),
        QJsonDocument(
            QJsonObject { { "goal_id", item }, { "actor_user_id", owner.id }, { "type", "partner_removed" },
                { "payload", QJsonObject { { "remover_user_id", owner.id.toUpper() } } } })
            .toJson(QJsonDocument::Compact));
    ASSERT_EQ(forged.status, 201) << forged.body.constData();
    EXPECT_EQ(forged.rows()[0][u"actor_user_id"].toString(), partner.id);
    EXPECT_EQ(forged.rows()[0][u"payload"][u"remover_user_id"].toString(), partner.id.toUpper());
}

} // namespace
