#include "SharingSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

// Inviting partners to a goal, the record of what they did, who may be found,
// and one successor per place in a recurring goal's series.

namespace {

class GoalPartnerRulesTest : public SharingTest
{
protected:
    const ItemKind& goal = itemKinds()[0];

    HttpReply invite(const TestUser& sender, const QString& goalId, const QJsonValue& email,
        const QString& role, const QJsonValue& userId = QJsonValue())
    {
        QJsonObject params { { "p_goal_id", goalId }, { "p_invitee_email", email }, { "p_role", role },
            { "p_expires_in_days", 14 } };
        if (!userId.isNull())
            params.insert("p_invitee_user_id", userId);
        return sharing->rpc(sender, QStringLiteral("create_partner_invite"), params);
    }

    // The function answers a bare JSON string.
    static QString idOf(const HttpReply& reply)
    {
        return QJsonDocument::fromJson("[" + reply.body + "]").array().first().toString();
    }

    QJsonArray events(const TestUser& reader, const QString& goalId)
    {
        return sharing
            ->get(reader, "goal_partner_events", "goal_id=eq." + goalId.toStdString() + "&order=created_at")
            .rows();
    }
};

TEST_F(GoalPartnerRulesTest, RolesAreTakenInAnyCaseAndStoredLowerCased)
{
    struct Case
    {
        const char* role;
        int status;
        const char* stored;
    };
    const Case cases[] { { "editor", 200, "editor" }, { "VIEWER", 200, "viewer" }, { "Coach", 200, "coach" },
        { "participant", 400, nullptr }, { "owner", 400, nullptr }, { "", 400, nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        const QString goalId = sharing->createItem(owner, goal);
        const HttpReply reply = invite(owner, goalId, "  Friend@Example.TEST ", c.role);
        ASSERT_EQ(reply.status, c.status) << reply.body.constData();
        if (!c.stored)
            continue;
        const QString id = idOf(reply);
        EXPECT_EQ(sharing->superuserText(
                      "SELECT role || ' ' || invitee_email || ' ' || "
                      "(expires_at > now() + interval '13 days')::text FROM public.partner_invites "
                      "WHERE id = '"
                      + id + "'"),
            QString::fromLatin1(c.stored) + " friend@example.test true");
    }
}

// The owner and the live partners whose role may invite (as the goal screen
// offers the form) send invitations; everyone else is refused alike. The
// invitation still comes from the owner; the activity names the sender.
TEST_F(GoalPartnerRulesTest, WhoMayInviteFollowsTheSendersRole)
{
    struct Case
    {
        const char* sender;
        const char* role; // the sender's link; none for the owner and a stranger
        const char* status;
        bool invites;
    };
    const Case cases[] { { "owner", nullptr, nullptr, true }, { "editor", "editor", "active", true },
        { "participant", "participant", "active", true }, { "mentor", "mentor", "accepted", true },
        { "viewer", "viewer", "active", false }, { "coach", "coach", "active", false },
        { "capitalised editor", "Editor", "active", false }, { "pending editor", "editor", "pending", false },
        { "declined participant", "participant", "declined", false },
        { "stranger", nullptr, nullptr, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        const QString goalId = sharing->createItem(owner, goal);
        const bool isOwner = QByteArrayView(c.sender) == "owner";
        const TestUser& sender = isOwner ? owner : c.role ? partner : stranger;
        if (c.role)
            sharing->link(goal, goalId, partner, c.role, c.status);
        const HttpReply reply = invite(sender, goalId, "x@example.test", "viewer");
        if (!c.invites) {
            EXPECT_EQ(reply.code(), "42501") << reply.body.constData();
            EXPECT_EQ(sharing->superuserText("SELECT count(*)::text FROM public.partner_invites "
                                             "WHERE item_id = '"
                          + goalId + "'"),
                "0");
            continue;
        }
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
        EXPECT_EQ(
            sharing->superuserText(
                "SELECT inviter_user_id::text FROM public.partner_invites WHERE id = '" + idOf(reply) + "'"),
            owner.id.toLower());
        const QJsonArray sent = events(owner, goalId);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0][u"actor_user_id"].toString().toLower(), sender.id.toLower());
    }
}

TEST_F(GoalPartnerRulesTest, InvitationsGoToAPlausibleAddressOfSomeoneElseForAGoalThatExists)
{
    const QString goalId = sharing->createItem(owner, goal);
    for (const char* bad : { "no-at-sign", "two@@example.test", "a@b", "spa ce@example.test" })
        EXPECT_EQ(invite(owner, goalId, bad, "viewer").status, 400) << bad;
    EXPECT_EQ(invite(owner, goalId, owner.email, "viewer").status, 400);
    EXPECT_EQ(
        invite(owner, QUuid::createUuid().toString(QUuid::WithoutBraces), "x@example.test", "viewer").status,
        400);
}

TEST_F(GoalPartnerRulesTest, AskingAgainRenewsTheWaitingInvitationAndTheInviteeCanAccept)
{
    const QString goalId = sharing->createItem(owner, goal);
    const HttpReply first = invite(owner, goalId, partner.email, "viewer");
    const HttpReply again = invite(owner, goalId, partner.email.toUpper(), "editor");
    ASSERT_EQ(first.status, 200) << first.body.constData();
    EXPECT_EQ(idOf(first), idOf(again));
    const QString token
        = sharing->superuserText("SELECT token FROM public.partner_invites WHERE id = '" + idOf(first) + "'");
    const HttpReply accepted = sharing->rpc(partner, "accept_goal_partner_invite", { { "p_token", token } });
    ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
    EXPECT_EQ(sharing->visible(partner, "goals", "id", goalId), 1);
    EXPECT_EQ(invite(owner, goalId, partner.email, "viewer").status, 400);

    // The activity names the invitation twice, in the sender's name, as texts.
    const QJsonArray sent = events(owner, goalId);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0][u"type"], "invite_sent");
    EXPECT_EQ(sent[0][u"actor_user_id"].toString().toLower(), owner.id.toLower());
    EXPECT_EQ(sent[0][u"payload"][u"email"], partner.email.toLower());
}

TEST_F(GoalPartnerRulesTest, SomeoneFoundByNameIsInvitedUnderTheirAccountWhenTheyMayBeFound)
{
    const QString goalId = sharing->createItem(owner, goal);
    const HttpReply found = invite(owner, goalId, QJsonValue(), "editor", stranger.id);
    ASSERT_EQ(found.status, 200) << found.body.constData();
    EXPECT_EQ(
        sharing->superuserText("SELECT invitee_user_id::text || ' ' || coalesce(invitee_email, 'no address') "
                               "FROM public.partner_invites WHERE id = '"
            + idOf(found) + "'"),
        stranger.id.toLower() + " no address");
    // The address stays on the server: neither the invitation the inviter
    // reads nor the activity holds it.
    const QJsonArray sent = events(owner, goalId);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0][u"payload"].toObject().contains("email"));
    sharing->superuserText(
        "UPDATE public.profiles SET is_discoverable = false WHERE id = '" + stranger.id + "' RETURNING id");
    EXPECT_EQ(
        invite(owner, sharing->createItem(owner, goal), QJsonValue(), "editor", stranger.id).status, 400);
    sharing->superuserText(
        "UPDATE public.profiles SET is_discoverable = true WHERE id = '" + stranger.id + "' RETURNING id");
}

TEST_F(GoalPartnerRulesTest, RemovalsAreRecordedInTheCallersNameAndPayloadsAreTexts)
{
    const QString goalId = sharing->createItem(owner, goal);
    sharing->link(goal, goalId, partner, "editor");
    sharing->link(goal, goalId, stranger, "viewer");
    EXPECT_EQ(
        sharing
            ->remove(stranger, "goal_partners",
                "goal_id=eq." + goalId.toStdString() + "&partner_user_id=eq." + partner.id.toStdString())
            .rows()
            .size(),
        0);
    EXPECT_EQ(
        sharing
            ->remove(owner, "goal_partners",
                "goal_id=eq." + goalId.toStdString() + "&partner_user_id=eq." + partner.id.toStdString())
            .rows()
            .size(),
        1);
    EXPECT_EQ(
        sharing
            ->remove(stranger, "goal_partners",
                "goal_id=eq." + goalId.toStdString() + "&partner_user_id=eq." + stranger.id.toStdString())
            .rows()
            .size(),
        1);
    const QJsonArray removed = events(owner, goalId);
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed[0][u"type"], "partner_removed");
    EXPECT_EQ(removed[0][u"actor_user_id"].toString().toLower(), owner.id.toLower());
    EXPECT_EQ(removed[0][u"payload"][u"removed_user_id"].toString().toLower(), partner.id.toLower());
    EXPECT_EQ(removed[1][u"actor_user_id"].toString().toLower(), stranger.id.toLower());

    const HttpReply logged = sharing->rpc(owner, "log_partner_event",
        { { "p_goal_id", goalId }, { "p_type", "comment" },
            { "p_payload", QJsonObject { { "count", 3 }, { "done", true }, { "gone", QJsonValue() } } } });
    ASSERT_EQ(logged.status, 204) << logged.body.constData();
    EXPECT_EQ(events(owner, goalId)[2][u"payload"].toObject(),
        QJsonObject({ { "count", "3" }, { "done", "true" } }));
    // Deleting the goal takes its links along without recording anything.
    sharing->link(goal, goalId, partner, "editor");
    EXPECT_EQ(sharing->remove(owner, "goals", "id=eq." + goalId.toStdString()).status, 200);
}

TEST_F(GoalPartnerRulesTest, ActivityIsReadByTheGoalsPeopleOnly)
{
    const QString goalId = sharing->createItem(owner, goal);
    sharing->link(goal, goalId, partner, "viewer");
    ASSERT_EQ(invite(owner, goalId, "x@example.test", "viewer").status, 200);
    EXPECT_EQ(events(owner, goalId).size(), 1);
    EXPECT_EQ(events(partner, goalId).size(), 1);
    EXPECT_EQ(events(stranger, goalId).size(), 0);
}

TEST_F(GoalPartnerRulesTest, HiddenPeopleAreReadOnlyByThoseTheyShareWith)
{
    const TestUser hidden = http->signUp();
    sharing->superuserText(
        "UPDATE public.profiles SET is_discoverable = false WHERE id = '" + hidden.id + "' RETURNING id");
    EXPECT_EQ(sharing->visible(stranger, "profiles", "id", hidden.id), 0);
    EXPECT_EQ(sharing->visible(hidden, "profiles", "id", hidden.id), 1);
    const TestUser findable = http->signUp();
    EXPECT_EQ(sharing->visible(stranger, "profiles", "id", findable.id), 0)
        << "someone who may be found is found by a search, not read by everyone";

    const QString goalId = sharing->createItem(owner, goal);
    sharing->link(goal, goalId, hidden, "viewer");
    sharing->link(goal, goalId, partner, "viewer");
    EXPECT_EQ(sharing->visible(owner, "profiles", "id", hidden.id), 1);
    EXPECT_EQ(sharing->visible(partner, "profiles", "id", hidden.id), 1);
    const HttpReply partners
        = sharing->get(owner, "v_goal_partners_detailed", "goal_id=eq." + goalId.toStdString());
    EXPECT_EQ(partners.rows().size(), 2);
}

TEST_F(GoalPartnerRulesTest, ASeriesHoldsOneGoalPerPlace)
{
    const QString series = newUuid();
    const auto occurrence = [&](int index) {
        return sharing->upsert(owner, "goals",
            { { "id", newUuid() }, { "user_id", owner.id }, { "title", "Run" }, { "series_id", series },
                { "occurrence_index", index } });
    };
    EXPECT_EQ(occurrence(0).status, 201);
    EXPECT_EQ(occurrence(1).status, 201);
    EXPECT_EQ(occurrence(1).code(), "23505");
}

// The categories and tags linked to a shared goal: every live partner reads
// them; editors link and unlink (only ones they may read); nobody but their
// owner deletes them.
TEST_F(GoalPartnerRulesTest, LinkedCategoriesAndTagsAreReadByPartnersAndLinkedByEditors)
{
    const auto catalogRow = [](const TestUser& user, const QString& table) {
        QJsonObject row { { "id", newUuid() }, { "user_id", user.id }, { "name", table } };
        EXPECT_EQ(sharing->upsert(user, table, row).status, 201) << table.toStdString();
        return row.value("id").toString();
    };
    const auto linkRow = [](const QString& table, const QString& goalId, const QString& target) {
        const QString column
            = table == u"goal_tags" ? QStringLiteral("tag_id") : QStringLiteral("category_id");
        return QJsonObject { { "goal_id", goalId }, { column, target } };
    };
    struct Case
    {
        const char* role;
        const char* status;
        bool reads;
        bool edits;
    };
    const Case cases[] { { "editor", "active", true, true }, { "participant", "accepted", true, true },
        { "viewer", "active", true, false }, { "coach", "active", true, false },
        { "editor", "pending", false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.status);
        const QString goalId = sharing->createItem(owner, goal);
        sharing->link(goal, goalId, partner, QString::fromLatin1(c.role), QString::fromLatin1(c.status));
        for (const QString& table : { QStringLiteral("goal_categories"), QStringLiteral("goal_tags") }) {
            SCOPED_TRACE(table.toStdString());
            const QString catalog
                = table == u"goal_tags" ? QStringLiteral("tags") : QStringLiteral("categories");
            const QString ownersEntry = catalogRow(owner, catalog);
            ASSERT_EQ(sharing->insert(owner, table, linkRow(table, goalId, ownersEntry)).status, 201);
            EXPECT_EQ(sharing->visible(partner, catalog, "id", ownersEntry), c.reads ? 1 : 0);
            EXPECT_EQ(sharing->visible(stranger, catalog, "id", ownersEntry), 0);

            const QString partnersEntry = catalogRow(partner, catalog);
            EXPECT_EQ(sharing->insert(partner, table, linkRow(table, goalId, partnersEntry)).status,
                c.edits ? 201 : 403);
            const QString strangersEntry = catalogRow(stranger, catalog);
            EXPECT_EQ(sharing->insert(partner, table, linkRow(table, goalId, strangersEntry)).status, 403)
                << "an entry the editor cannot read";
            const std::string linkQuery = "goal_id=eq." + goalId.toStdString();
            EXPECT_EQ(sharing->remove(partner, table, linkQuery).rows().size(), c.edits ? 2 : 0);
            EXPECT_EQ(
                sharing->remove(partner, catalog, "id=eq." + ownersEntry.toStdString()).rows().size(), 0)
                << "the owner's entry stays the owner's";
            EXPECT_EQ(sharing->visible(owner, catalog, "id", ownersEntry), 1);
        }
    }
}

} // namespace
