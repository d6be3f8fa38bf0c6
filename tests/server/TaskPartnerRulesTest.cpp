#include "SharingSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

// Inviting contributors to a task, who may remove a contributor, and one
// successor per place in a recurring task's series.

namespace {

class TaskPartnerRulesTest : public SharingTest
{
protected:
    const ItemKind& task = itemKinds()[1];

    HttpReply invite(const TestUser& sender, const QString& taskId, const QJsonValue& email,
        const QString& role, const QJsonValue& userId = QJsonValue(), int days = 14)
    {
        QJsonObject params { { "p_task_id", taskId }, { "p_invitee_email", email }, { "p_role", role },
            { "p_expires_in_days", days } };
        if (!userId.isNull())
            params.insert("p_invitee_user_id", userId);
        return sharing->rpc(sender, QStringLiteral("create_task_partner_invite"), params);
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
            "FROM public.partner_invites WHERE item_type = 'task' AND id = '"
            + inviteId + "'");
    }

    HttpReply removeLink(const TestUser& caller, const QString& taskId, const TestUser& partner)
    {
        return sharing->remove(caller, "task_partners",
            "task_id=eq." + taskId.toStdString() + "&partner_user_id=eq." + partner.id.toStdString());
    }
};

TEST_F(TaskPartnerRulesTest, RolesAddressesAndLengthsAreCheckedAndStoredPlainly)
{
    struct Case
    {
        const char* email;
        const char* role;
        int days;
        const char* refusal; // none: taken
        const char* roleStored;
    };
    const Case cases[] { { "  Friend@Example.TEST ", "editor", 14, nullptr, "editor" },
        { "a@example.test", "VIEWER", 1, nullptr, "viewer" },
        { "b@example.test", "Coach", 30, nullptr, "coach" },
        { "c@example.test", "participant", 14, "22023", nullptr },
        { "c@example.test", "", 14, "22023", nullptr }, { "c@example.test", "viewer", 0, "22023", nullptr },
        { "c@example.test", "viewer", 31, "22023", nullptr }, { "Ann Lee", "viewer", 14, "22023", nullptr },
        { "two@@example.test", "viewer", 14, "22023", nullptr }, { "a@b", "viewer", 14, "22023", nullptr },
        { "spa ce@example.test", "viewer", 14, "22023", nullptr }, { "", "viewer", 14, "22023", nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.role + " / " + std::to_string(c.days));
        const QString taskId = sharing->createItem(owner, task);
        const HttpReply reply
            = invite(owner, taskId, QString::fromLatin1(c.email), c.role, QJsonValue(), c.days);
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

TEST_F(TaskPartnerRulesTest, OnlyTheOwnerOrACoachInvitesAndNobodyInvitesTheTasksOwnPeople)
{
    const QString taskId = sharing->createItem(owner, task);
    EXPECT_EQ(invite(stranger, taskId, "x@example.test", "viewer").code(), "42501");
    sharing->link(task, taskId, partner, "viewer");
    EXPECT_EQ(invite(partner, taskId, "x@example.test", "viewer").code(), "42501") << "a viewer is refused";
    sharing->link(task, taskId, partner, "editor");
    EXPECT_EQ(invite(partner, taskId, "x@example.test", "viewer").code(), "42501") << "an editor is refused";
    sharing->link(task, taskId, partner, "coach");
    const HttpReply byCoach = invite(partner, taskId, "x@example.test", "viewer");
    ASSERT_EQ(byCoach.status, 200) << byCoach.body.constData();
    EXPECT_TRUE(stored(idOf(byCoach)).endsWith(owner.id.toLower())) << "the owner is the one who shares";

    EXPECT_EQ(invite(owner, taskId, owner.email, "viewer").status, 400) << "no self-invitation";
    EXPECT_EQ(invite(owner, taskId, partner.email, "viewer").status, 400) << "already a contributor";
    EXPECT_EQ(invite(partner, taskId, owner.email.toUpper(), "viewer").status, 400) << "the owner has it";
    EXPECT_EQ(
        invite(owner, QUuid::createUuid().toString(QUuid::WithoutBraces), "x@example.test", "viewer").status,
        400);
}

TEST_F(TaskPartnerRulesTest, SomeoneFoundByNameIsInvitedByAccountAndCanAccept)
{
    const QString taskId = sharing->createItem(owner, task);
    const HttpReply found = invite(owner, taskId, QJsonValue(), "editor", stranger.id);
    ASSERT_EQ(found.status, 200) << found.body.constData();
    EXPECT_EQ(stored(idOf(found)), "editor no address " + stranger.id.toLower() + " " + owner.id.toLower())
        << "the address stays on the server";
    const HttpReply again = invite(owner, taskId, QJsonValue(), "viewer", stranger.id);
    EXPECT_EQ(idOf(again), idOf(found)) << "asking again renews the waiting invitation";

    const QString token
        = sharing->superuserText("SELECT token FROM public.partner_invites WHERE id = '" + idOf(found) + "'");
    const HttpReply accepted = sharing->rpc(stranger, "accept_task_partner_invite", { { "p_token", token } });
    ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
    EXPECT_EQ(sharing->visible(stranger, "tasks", "id", taskId), 1);

    const TestUser hidden = http->signUp();
    sharing->superuserText(
        "UPDATE public.profiles SET is_discoverable = false WHERE id = '" + hidden.id + "' RETURNING id");
    EXPECT_EQ(invite(owner, taskId, QJsonValue(), "editor", hidden.id).status, 400)
        << "someone who may not be found is not invited by account";
}

TEST_F(TaskPartnerRulesTest, TheOwnerRemovesAnyContributorAndAContributorOnlyLeaves)
{
    const QString taskId = sharing->createItem(owner, task);
    sharing->link(task, taskId, partner, "editor");
    sharing->link(task, taskId, stranger, "viewer");
    EXPECT_EQ(removeLink(stranger, taskId, partner).rows().size(), 0) << "a contributor removes nobody else";
    EXPECT_EQ(removeLink(owner, taskId, partner).rows().size(), 1);
    EXPECT_EQ(removeLink(stranger, taskId, stranger).rows().size(), 1) << "a contributor leaves";
    EXPECT_EQ(sharing->visible(stranger, "tasks", "id", taskId), 0);
}

TEST_F(TaskPartnerRulesTest, ASeriesHoldsOneTaskPerPlace)
{
    const QString series = newUuid();
    const auto occurrence = [&](int index) {
        return sharing->upsert(owner, "tasks",
            { { "id", newUuid() }, { "user_id", owner.id }, { "title", "Water the plants" },
                { "series_id", series }, { "occurrence_index", index } });
    };
    EXPECT_EQ(occurrence(0).status, 201);
    EXPECT_EQ(occurrence(1).status, 201);
    EXPECT_EQ(occurrence(1).code(), "23505");
}

} // namespace
