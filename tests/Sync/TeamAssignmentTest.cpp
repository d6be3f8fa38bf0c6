#include "LoopbackProxy.h"
#include "SyncTestSupport.h"

#include "Support/TeamMembership.h"
#include "Support/TestBackend.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

// Handing a team to an item, against the local backend: who of the team
// becomes a partner and in which role, for every kind; a team that cannot be
// read writes nothing; and nobody reads or hands out someone else's team.

namespace {

QString text(const QUuid& id)
{
    return RecordCoding::uuidText(id);
}

struct Kind
{
    const char* name;
    const char* items;
    QJsonObject extraColumns;
    const char* partners;
    const char* itemColumn;
    const char* userColumn;
    const char* primaryRole;
    const char* secondaryRole;
    bool upserts;
    ItemKind kind;
};

const QList<Kind>& kinds()
{
    static const QList<Kind> all {
        { "goal", "goals", {}, "goal_partners", "goal_id", "partner_user_id", "editor", "viewer", true,
            ItemKind::goal },
        { "task", "tasks", {}, "task_partners", "task_id", "partner_user_id", "participant", "viewer", false,
            ItemKind::task },
        { "habit", "habits", { { "habit_type", "build" } }, "habit_partners", "habit_id", "partner_user_id",
            "participant", "viewer", false, ItemKind::habit },
        { "event", "events", {}, "event_partners", "event_id", "user_id", "contributor", "attendee", true,
            ItemKind::event },
        { "appointment", "appointments", {}, "appointment_partners", "appointment_id", "user_id",
            "contributor", "attendee", true, ItemKind::appointment },
        { "odyssey", "odysseys", {}, "odyssey_partners", "odyssey_id", "user_id", "participant", "viewer",
            true, ItemKind::odyssey },
    };
    return all;
}

class TeamAssignmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner = TestAccount::create();
        accepted = TestAccount::create();
        pending = TestAccount::create();
        declined = TestAccount::create();
        ownerDevice.signIn(owner);
        acceptedDevice.signIn(accepted);
        teamId = team(ownerDevice, owner, "Climbers");
        member(ownerDevice, teamId, owner, accepted.userId, "accepted", &acceptedDevice.client());
        member(ownerDevice, teamId, owner, pending.userId, "pending");
        member(ownerDevice, teamId, owner, declined.userId, "declined");
        member(ownerDevice, teamId, owner, std::nullopt, "pending"); // invited by address, no account yet
    }

    QJsonArray insert(TestDevice& device, const QString& table, const QJsonObject& row)
    {
        auto written = runToEnd(device.client().from(table).insert(row).select(QStringLiteral("*")).rows());
        EXPECT_TRUE(written.ok()) << table.toStdString() << ": "
                                  << (written ? "" : written.error().description().toStdString());
        return written ? *written : QJsonArray();
    }

    QUuid team(TestDevice& device, const TestAccount& by, const char* name)
    {
        const QUuid id = QUuid::createUuid();
        insert(device, QStringLiteral("teams"),
            { { "id", text(id) }, { "owner_id", text(by.userId) }, { "name", name } });
        return id;
    }

    // `answering`: the member's own client, which accepts an invitation.
    void member(TestDevice& device, const QUuid& team, const TestAccount& by, std::optional<QUuid> user,
        const char* status, BackendClient* answering = nullptr)
    {
        const auto added = addTeamMembership(device.client(),
            { { "team_id", text(team) }, { "user_id", user ? QJsonValue(text(*user)) : QJsonValue() },
                { "email",
                    QStringLiteral("member-%1@example.test")
                        .arg(QUuid::createUuid().toString(QUuid::Id128)) },
                { "invited_by", text(by.userId) } },
            QString::fromLatin1(status), answering);
        EXPECT_TRUE(added.ok()) << (added ? "" : added.error().description().toStdString());
    }

    QUuid item(TestDevice& device, const TestAccount& by, const Kind& kind)
    {
        const QUuid id = QUuid::createUuid();
        QJsonObject row = kind.extraColumns;
        row.insert("id", text(id));
        row.insert("user_id", text(by.userId));
        row.insert("title", "Summit");
        insert(device, QString::fromLatin1(kind.items), row);
        return id;
    }

    // The item's partners as the server holds them: user id to role, every
    // one of them "active".
    QMap<QUuid, QString> partnersOf(const Kind& kind, const QUuid& item)
    {
        auto rows = runToEnd(ownerDevice.client()
                                 .from(QString::fromLatin1(kind.partners))
                                 .select(QStringLiteral("*"))
                                 .eq(QString::fromLatin1(kind.itemColumn), item)
                                 .rows());
        EXPECT_TRUE(rows.ok()) << (rows ? "" : rows.error().description().toStdString());
        QMap<QUuid, QString> roles;
        for (const QJsonValue& row : rows ? *rows : QJsonArray()) {
            EXPECT_EQ(row[u"status"].toString(), u"active") << kind.name;
            roles.insert(
                QUuid(row[QString::fromLatin1(kind.userColumn)].toString()), row[u"role"].toString());
        }
        return roles;
    }

    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    TestAccount owner;
    TestAccount accepted;
    TestAccount pending;
    TestAccount declined;
    TestDevice ownerDevice { proxy.url() };
    TestDevice acceptedDevice;
    QUuid teamId;
};

TEST_F(TeamAssignmentTest, EveryoneWhoAcceptedBecomesAPartnerInTheKindsRoles)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const QUuid itemId = item(ownerDevice, owner, kind);
        const auto assigned = runToEnd(
            ownerDevice.service().teams().assignTeam(kind.kind, itemId, teamId, { accepted.userId }));
        ASSERT_TRUE(assigned.ok()) << assigned.error().description().toStdString();
        EXPECT_EQ(partnersOf(kind, itemId),
            (QMap<QUuid, QString> { { accepted.userId, QString::fromLatin1(kind.primaryRole) } }))
            << "the members who have not accepted (yet) and the one without an account are left out";

        // Assigned again with nobody primary: still one row each. A kind
        // whose partners are upserted takes the new role; the others keep
        // the row they have (the second insert is refused, and skipped).
        ASSERT_TRUE(runToEnd(ownerDevice.service().teams().assignTeam(kind.kind, itemId, teamId, {})).ok());
        EXPECT_EQ(partnersOf(kind, itemId),
            (QMap<QUuid, QString> { { accepted.userId,
                QString::fromLatin1(kind.upserts ? kind.secondaryRole : kind.primaryRole) } }));
    }
}

TEST_F(TeamAssignmentTest, ATeamWhoseMembersCannotBeReadWritesNothing)
{
    const Kind& goal = kinds().first();
    const QUuid goalId = item(ownerDevice, owner, goal);
    proxy.setRule([](const QByteArray& line) {
        return line.startsWith("GET /rest/v1/v_team_members") ? LoopbackProxy::Mode::Answer500
                                                              : LoopbackProxy::Mode::Forward;
    });
    const auto assigned = runToEnd(
        ownerDevice.service().teams().assignTeam(ItemKind::goal, goalId, teamId, { accepted.userId }));
    proxy.setRule({});
    EXPECT_FALSE(assigned.ok());
    EXPECT_TRUE(partnersOf(goal, goalId).isEmpty());
}

TEST_F(TeamAssignmentTest, TheOwnerListsOwnTeamsWithTheirMembersAndNoOneElses)
{
    const TestAccount stranger = TestAccount::create();
    TestDevice strangerDevice;
    strangerDevice.signIn(stranger);
    const QUuid strangersTeam = team(strangerDevice, stranger, "Strangers");
    member(strangerDevice, strangersTeam, stranger, accepted.userId, "accepted", &acceptedDevice.client());

    const auto teams = runToEnd(ownerDevice.service().teams().fetchTeams());
    ASSERT_TRUE(teams.ok()) << teams.error().description().toStdString();
    ASSERT_EQ(teams->size(), 1);
    EXPECT_EQ(teams->first().name, u"Climbers");
    const auto members = runToEnd(ownerDevice.service().teams().fetchTeamMembers(teamId));
    ASSERT_TRUE(members.ok());
    QStringList statuses;
    for (const TeamMemberDTO& member : *members)
        statuses.append(member.status);
    EXPECT_EQ(statuses, (QStringList { "accepted", "pending", "declined", "pending" })) << "oldest first";

    const auto foreign = runToEnd(ownerDevice.service().teams().fetchTeamMembers(strangersTeam));
    ASSERT_TRUE(foreign.ok());
    EXPECT_TRUE(foreign->isEmpty()) << "another user's team shows nobody";

    // Handing the stranger's team to the owner's goal, or the owner's team
    // to the stranger's goal, makes nobody a partner.
    const Kind& goal = kinds().first();
    const QUuid ownGoal = item(ownerDevice, owner, goal);
    ASSERT_TRUE(
        runToEnd(ownerDevice.service().teams().assignTeam(ItemKind::goal, ownGoal, strangersTeam, {})).ok());
    EXPECT_TRUE(partnersOf(goal, ownGoal).isEmpty());
    const QUuid strangersGoal = item(strangerDevice, stranger, goal);
    ASSERT_TRUE(
        runToEnd(strangerDevice.service().teams().assignTeam(ItemKind::goal, strangersGoal, teamId, {}))
            .ok());
    auto written = runToEnd(strangerDevice.client()
                                .from(QStringLiteral("goal_partners"))
                                .select(QStringLiteral("*"))
                                .eq(QStringLiteral("goal_id"), strangersGoal)
                                .rows());
    ASSERT_TRUE(written.ok());
    EXPECT_TRUE(written->isEmpty());
}

TEST_F(TeamAssignmentTest, SignedOutNoTeamsAreListed)
{
    TestDevice signedOut(proxy.url());
    const int before = proxy.requestsSeen();
    const auto teams = runToEnd(signedOut.service().teams().fetchTeams());
    ASSERT_FALSE(teams.ok());
    EXPECT_EQ(teams.error().description(), u"No authenticated user");
    EXPECT_EQ(proxy.requestsSeen(), before);
}

// The team calls of the teams tab, road by road: who may make, fill and
// delete a team, and what each failure answers.
TEST_F(TeamAssignmentTest, TeamsAreMadeFilledByAddressAndDeletedWithTheirMemberships)
{
    const QString address
        = QStringLiteral("climber-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    TestDevice invitee;
    invitee.signIn(accepted);
    ASSERT_TRUE(runToEnd(invitee.service().people().addConnectionEmail(address)).ok());
    SyncService& service = ownerDevice.service();

    const auto made = runToEnd(service.teams().createTeam(QStringLiteral("Route setters"), std::nullopt));
    ASSERT_TRUE(made.ok()) << made.error().description().toStdString();
    const QString upper = address.toUpper();

    struct Road
    {
        const char* name;
        QString email;
        QString code;
        QString description;
    };
    const QList<Road> roads {
        { "an address in other case matches", upper, {}, {} },
        { "the same person again is refused by the server", address, QStringLiteral("23505"), {} },
        { "an unknown address", QStringLiteral("nobody@example.test"), QStringLiteral("404"),
            QStringLiteral("User not found with email: nobody@example.test") },
        { "the owner's own address", owner.email, QStringLiteral("404"),
            QStringLiteral("User not found with email: ") + owner.email },
    };
    QUuid membership;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const auto added = runToEnd(
            service.teams().addTeamMemberByEmail(*made, road.email, QStringLiteral("participant")));
        if (road.code.isEmpty()) {
            ASSERT_TRUE(added.ok()) << added.error().description().toStdString();
            membership = *added;
            continue;
        }
        ASSERT_FALSE(added.ok());
        EXPECT_EQ(added.error().code, road.code);
        if (!road.description.isEmpty()) {
            EXPECT_EQ(added.error().description(), road.description);
        }
    }
    const auto members = runToEnd(service.teams().fetchTeamMembers(*made));
    ASSERT_TRUE(members.ok());
    ASSERT_EQ(members->size(), 1);
    EXPECT_EQ(members->first().id, membership);
    EXPECT_EQ(members->first().userId, accepted.userId);
    EXPECT_EQ(members->first().email, upper) << "the address is stored as given";
    EXPECT_EQ(members->first().status, u"pending");
    EXPECT_EQ(members->first().role, u"participant");
    EXPECT_EQ(members->first().invitedBy, owner.userId);

    // Someone else's team is neither filled nor deleted, and says so.
    TestDevice strangerDevice;
    const TestAccount stranger = TestAccount::create();
    strangerDevice.signIn(stranger);
    EXPECT_FALSE(runToEnd(
        strangerDevice.service().teams().addTeamMemberByEmail(*made, address, QStringLiteral("viewer")))
                     .ok());
    const auto refused = runToEnd(strangerDevice.service().teams().deleteTeam(*made));
    EXPECT_FALSE(refused.ok()) << "a delete that touched nothing is a failure";

    ASSERT_TRUE(runToEnd(service.teams().deleteTeam(*made)).ok());
    EXPECT_TRUE(runToEnd(service.teams().fetchTeamMembers(*made))->isEmpty())
        << "the memberships went with the team";
    auto left = runToEnd(invitee.service().invitations().fetchPendingTeamInvites());
    ASSERT_TRUE(left.ok());
    for (const auto& invite : *left)
        EXPECT_NE(invite.id, membership);
    EXPECT_FALSE(runToEnd(service.teams().deleteTeam(*made)).ok()) << "deleting it again touches nothing";
}

TEST_F(TeamAssignmentTest, SignedOutNoTeamIsMadeOrFilledAndNothingIsSent)
{
    TestDevice signedOut(proxy.url());
    const int before = proxy.requestsSeen();
    const auto made
        = runToEnd(signedOut.service().teams().createTeam(QStringLiteral("Nobody's"), std::nullopt));
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().code, u"401");
    EXPECT_EQ(made.error().description(), u"No authenticated user");
    const auto added = runToEnd(signedOut.service().teams().addTeamMemberByEmail(
        teamId, QStringLiteral("a@example.test"), QStringLiteral("viewer")));
    EXPECT_FALSE(added.ok());
    EXPECT_EQ(proxy.requestsSeen(), before);
}

TEST_F(TeamAssignmentTest, AnAppointmentNotOnTheServerGetsNoPartners)
{
    const auto assigned = runToEnd(ownerDevice.service().teams().assignTeam(
        ItemKind::appointment, QUuid::createUuid(), teamId, { accepted.userId }));
    ASSERT_FALSE(assigned.ok());
    EXPECT_EQ(assigned.error().code, u"404");
    EXPECT_EQ(assigned.error().description(),
        u"Appointment does not exist in database. Please ensure the appointment is saved and synced "
        u"before assigning team members.");
}

} // namespace
