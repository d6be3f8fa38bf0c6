#include "GoalSyncTestSupport.h"
#include "LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"
#include "Veyrune/Sync/Domains/Team/TeamSyncDomain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime noon = QDateTime(QDate(2027, 3, 1), QTime(12, 0), QTimeZone::utc());

class TeamSyncDevice : public GoalSyncDevice
{
public:
    explicit TeamSyncDevice(QUrl baseUrl = {})
        : GoalSyncDevice(std::move(baseUrl))
    {
        registry().add(std::make_shared<TeamSyncDomain>());
    }

    void save() { ASSERT_TRUE(context().save().ok()); }

    QJsonArray serverRows(const QString& table, const QString& column, const QUuid& value)
    {
        auto rows = runToEnd(client().from(table).select(QStringLiteral("*")).eq(column, value).rows());
        EXPECT_TRUE(rows.ok());
        return rows.ok() ? *rows : QJsonArray {};
    }
};

LocalTeam* addTeam(ModelContext& store, const QUuid& id, const QString& name, const QDateTime& edited)
{
    auto* team
        = store.insert(std::make_unique<LocalTeam>(id, QUuid::createUuid(), name, QStringLiteral("Old")));
    team->setUpdatedAt(edited);
    team->setPending(false);
    return team;
}

TeamDTO teamRow(const QUuid& id, const QDateTime& edited, std::optional<QString> description)
{
    TeamDTO row;
    row.id = id;
    row.ownerId = QUuid::createUuid();
    row.name = QStringLiteral("Server");
    row.description = std::move(description);
    row.createdAt = noon.addDays(-1);
    row.updatedAt = edited;
    return row;
}

class TeamApplyTest : public ::testing::Test
{
protected:
    SyncContext cycle() { return device.cycle(userId); }

    const QUuid userId = QUuid::createUuid();
    TeamSyncDevice device;
};

TEST_F(TeamApplyTest, APulledTeamReplacesTheLocalOneOnlyWhenEditedLaterAndAnUnlistedTeamLeaves)
{
    struct Case
    {
        const char* name;
        QDateTime localEdit;
        bool localPending;
        QDateTime serverEdit;
        std::optional<QString> serverDescription;
        QString expectedName;
        std::optional<QString> expectedDescription;
        bool expectedPending;
    };
    const QList<Case> cases {
        { "same time", noon, false, noon, QStringLiteral("New"), "Local", QStringLiteral("Old"), false },
        { "a millisecond later", noon, true, noon.addMSecs(1), QStringLiteral("New"), "Server",
            QStringLiteral("New"), false },
        { "a null description clears it", noon, false, noon.addSecs(5), std::nullopt, "Server", std::nullopt,
            false },
        { "a later unsent change stays", noon.addSecs(60), true, noon, QStringLiteral("New"), "Local",
            QStringLiteral("Old"), true },
    };
    QList<TeamDTO> rows;
    QList<QUuid> ids;
    for (const Case& c : cases) {
        LocalTeam* team
            = addTeam(device.context(), QUuid::createUuid(), QStringLiteral("Local"), c.localEdit);
        team->setPending(c.localPending);
        ids.append(team->localId());
        rows.append(teamRow(team->localId(), c.serverEdit, c.serverDescription));
    }
    const QUuid created = QUuid::createUuid();
    rows.append(teamRow(created, noon, QStringLiteral("Fresh")));
    const QUuid gone
        = addTeam(device.context(), QUuid::createUuid(), QStringLiteral("Gone"), noon)->localId();
    auto* goneMember = device.context().insert(
        std::make_unique<LocalTeamMember>(QUuid::createUuid(), gone, QUuid::createUuid(),
            QStringLiteral("m@x.com"), QStringLiteral("viewer"), QStringLiteral("accepted"), userId));
    goneMember->setPending(false);
    const QUuid goneMemberId = goneMember->localId();
    device.markSent();

    SyncContext context = cycle();
    TeamSyncDomain::applyTeams(context, rows);

    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const LocalTeam* team = device.find<LocalTeam>(ids[i]);
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->name(), cases[i].expectedName);
        EXPECT_EQ(team->desc(), cases[i].expectedDescription);
        EXPECT_EQ(team->pending(), cases[i].expectedPending);
    }
    const LocalTeam* fresh = device.find<LocalTeam>(created);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->createdAt(), noon.addDays(-1));
    EXPECT_FALSE(fresh->pending());
    EXPECT_EQ(device.find<LocalTeam>(gone), nullptr) << "a team deleted on the server leaves";
    EXPECT_EQ(device.find<LocalTeamMember>(goneMemberId), nullptr) << "with its memberships";
    const Result<bool> recorded = device.context().hasRecordedChanges();
    ASSERT_TRUE(recorded.ok());
    EXPECT_FALSE(*recorded) << "what a pull writes is not sent back";
}

TEST_F(TeamApplyTest, MembershipsOfTheTeamsAskedForFollowTheReadAndOthersStay)
{
    const QUuid asked
        = addTeam(device.context(), QUuid::createUuid(), QStringLiteral("Asked"), noon)->localId();
    const QUuid other
        = addTeam(device.context(), QUuid::createUuid(), QStringLiteral("Other"), noon)->localId();
    auto member = [&](const QUuid& team) {
        auto* row = device.context().insert(
            std::make_unique<LocalTeamMember>(QUuid::createUuid(), team, QUuid::createUuid(),
                QStringLiteral("m@x.com"), QStringLiteral("viewer"), QStringLiteral("pending"), userId));
        row->setUpdatedAt(noon);
        row->setPending(false);
        return row->localId();
    };
    const QUuid listed = member(asked);
    const QUuid removed = member(asked);
    const QUuid elsewhere = member(other);
    device.markSent();

    TeamMemberDTO answer;
    answer.id = listed;
    answer.teamId = asked;
    answer.email = QStringLiteral("m@x.com");
    answer.displayName = QStringLiteral("Mia");
    answer.role = QStringLiteral("participant");
    answer.status = QStringLiteral("accepted");
    answer.invitedBy = userId;
    answer.createdAt = noon;
    answer.updatedAt = noon.addSecs(1);
    TeamMemberDTO arriving = answer;
    arriving.id = QUuid::createUuid();
    arriving.profilePictureUrl = QStringLiteral("https://example.test/mia.png");
    SyncContext context = cycle();
    TeamSyncDomain::applyMembers(context, { answer, arriving }, { asked });

    const LocalTeamMember* kept = device.find<LocalTeamMember>(listed);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->status(), u"accepted");
    EXPECT_EQ(kept->role(), u"participant");
    EXPECT_EQ(kept->displayName(), QStringLiteral("Mia"));
    const LocalTeamMember* fresh = device.find<LocalTeamMember>(arriving.id);
    ASSERT_NE(fresh, nullptr) << "a member new to the store stays";
    EXPECT_EQ(fresh->teamId(), asked);
    EXPECT_EQ(fresh->userId(), QUuid());
    EXPECT_EQ(fresh->email(), u"m@x.com");
    EXPECT_EQ(fresh->displayName(), QStringLiteral("Mia"));
    EXPECT_EQ(fresh->profilePictureUrl(), QStringLiteral("https://example.test/mia.png"));
    EXPECT_EQ(fresh->role(), u"participant");
    EXPECT_EQ(fresh->status(), u"accepted");
    EXPECT_EQ(fresh->invitedBy(), userId);
    EXPECT_EQ(fresh->createdAt(), noon);
    EXPECT_EQ(fresh->updatedAt(), noon.addSecs(1));
    EXPECT_FALSE(fresh->pending());
    EXPECT_EQ(device.find<LocalTeamMember>(removed), nullptr) << "a member removed on the server leaves";
    EXPECT_NE(device.find<LocalTeamMember>(elsewhere), nullptr) << "only the teams asked for are judged";
}

TEST(TeamRows, ATeamGoesUpAsTheUsersWithAnEmptyDescriptionAndAMemberWithItsId)
{
    const QUuid user = QUuid::createUuid();
    const LocalTeam team(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("Crew"), std::nullopt);
    const TeamDTO row = TeamSyncDomain::teamRow(team, user);
    EXPECT_EQ(row.ownerId, user);
    EXPECT_EQ(row.description, QString());

    const LocalTeamMember member(QUuid::createUuid(), team.localId(), QUuid::createUuid(),
        QStringLiteral("m@x.com"), QStringLiteral("viewer"), QStringLiteral("pending"), user);
    EXPECT_EQ(TeamSyncDomain::memberRow(member).id, member.localId());
}

// A creates a team, adds B by address, B accepts; A's second device pulls
// both rows. A membership pushed again (its first answer lost) stays one row.
TEST(TeamSyncRoad, ATeamAndItsAcceptedMemberReachTheOwnersOtherDeviceAndARetriedPushKeepsOneRow)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount member = TestAccount::create();
    TeamSyncDevice first;
    TeamSyncDevice second;
    TeamSyncDevice invitee;
    first.signIn(owner);
    second.signIn(owner);
    invitee.signIn(member);
    const QString address
        = QStringLiteral("bob-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(runToEnd(invitee.service().people().addConnectionEmail(address)).ok());

    const auto team = runToEnd(first.service().teams().createTeam(QStringLiteral("Crew"), std::nullopt));
    ASSERT_TRUE(team.ok()) << team.error().description().toStdString();
    const auto added = runToEnd(
        first.service().teams().addTeamMemberByEmail(*team, address, QStringLiteral("participant")));
    ASSERT_TRUE(added.ok()) << added.error().description().toStdString();
    ASSERT_TRUE(runToEnd(invitee.service().invitations().acceptTeamInvite(*added)).ok());

    second.syncNow();
    const LocalTeam* pulled = second.find<LocalTeam>(*team);
    ASSERT_NE(pulled, nullptr);
    EXPECT_EQ(pulled->name(), "Crew");
    EXPECT_EQ(pulled->ownerId(), owner.userId);
    LocalTeamMember* membership = second.find<LocalTeamMember>(*added);
    ASSERT_NE(membership, nullptr);
    EXPECT_EQ(membership->userId(), member.userId);
    EXPECT_EQ(membership->status(), u"accepted");
    EXPECT_TRUE(runToEnd(second.service().unsentChanges()).isEmpty());

    // The role changed here and sent twice, as after a lost answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        membership->setRole(QStringLiteral("viewer"));
        membership->setUpdatedAt(QDateTime::currentDateTimeUtc());
        membership->setPending(true);
        second.save();
        second.syncNow();
        EXPECT_FALSE(second.find<LocalTeamMember>(*added)->pending());
    }
    const QJsonArray rows
        = second.serverRows(QStringLiteral("team_members"), QStringLiteral("team_id"), *team);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()[u"role"].toString(), u"viewer");
    EXPECT_EQ(rows.first()[u"status"].toString(), u"accepted");

    // Deleted from the first device: the second drops team and membership.
    ASSERT_TRUE(runToEnd(first.service().teams().deleteTeam(*team)).ok());
    second.syncNow();
    EXPECT_EQ(second.find<LocalTeam>(*team), nullptr);
    EXPECT_EQ(second.find<LocalTeamMember>(*added), nullptr);
}

// An id whose first byte is `first`, the rest random: memberships spread
// over the whole id space, its two ends included.
QUuid idStartingWith(uchar first)
{
    QUuid id = QUuid::createUuid();
    id.data1 = (id.data1 & 0x00ffffffu) | (uint(first) << 24);
    return id;
}

QCoro::Task<BackendResult<QJsonValue>> removeMembership(BackendClient& client, QUuid id)
{
    QueryBuilder removal = client.from(QStringLiteral("team_members"));
    removal.remove().eq(QStringLiteral("id"), id);
    co_return co_await removal.execute();
}

// The owner's other device pulls every membership of its teams, wherever the
// ids fall; one the member left and one the owner removed elsewhere go; the
// member and a stranger keep nothing of the team.
TEST(TeamSyncRoad, TheOwnersOtherDevicePullsEveryMembershipAndNobodyElseKeepsTheTeam)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount member = TestAccount::create();
    const TestAccount stranger = TestAccount::create();
    TeamSyncDevice first;
    TeamSyncDevice second;
    TeamSyncDevice invitee;
    TeamSyncDevice outsider;
    first.signIn(owner);
    second.signIn(owner);
    invitee.signIn(member);
    outsider.signIn(stranger);

    const QUuid team = QUuid::createUuid();
    first.context().insert(
        std::make_unique<LocalTeam>(team, owner.userId, QStringLiteral("Crew"), std::nullopt));
    QList<QUuid> invited;
    for (const uchar firstByte : { 0x00, 0x1f, 0x20, 0x7f, 0x80, 0xdf, 0xe0, 0xff }) {
        const QUuid id = idStartingWith(firstByte);
        first.context().insert(std::make_unique<LocalTeamMember>(id, team, QUuid(),
            QStringLiteral("m%1@example.test").arg(firstByte), QStringLiteral("viewer"),
            QStringLiteral("pending"), owner.userId));
        invited.append(id);
    }
    first.save();
    first.syncNow();
    ASSERT_TRUE(runToEnd(first.service().unsentChanges()).isEmpty());
    const auto joined = runToEnd(first.service().teams().addTeamMember(
        team, member.userId, QStringLiteral("b@example.test"), QStringLiteral("participant")));
    ASSERT_TRUE(joined.ok()) << joined.error().description().toStdString();
    ASSERT_TRUE(runToEnd(invitee.service().invitations().acceptTeamInvite(*joined)).ok());

    second.syncNow();
    ASSERT_NE(second.find<LocalTeam>(team), nullptr);
    EXPECT_EQ(second.all<LocalTeamMember>().size(), invited.size() + 1);
    for (const QUuid& id : invited) {
        const LocalTeamMember* pulled = second.find<LocalTeamMember>(id);
        ASSERT_NE(pulled, nullptr) << id.toString().toStdString();
        EXPECT_EQ(pulled->teamId(), team);
        EXPECT_FALSE(pulled->pending());
    }
    ASSERT_NE(second.find<LocalTeamMember>(*joined), nullptr);
    EXPECT_EQ(second.find<LocalTeamMember>(*joined)->status(), u"accepted");

    for (TeamSyncDevice* other : { &invitee, &outsider }) {
        other->syncNow();
        EXPECT_TRUE(other->all<LocalTeam>().isEmpty());
        EXPECT_TRUE(other->all<LocalTeamMember>().isEmpty());
    }

    ASSERT_TRUE(runToEnd(removeMembership(invitee.client(), *joined)).ok()) << "the member leaves";
    ASSERT_TRUE(runToEnd(removeMembership(first.client(), invited.first())).ok()) << "the owner removes one";
    second.syncNow();
    EXPECT_EQ(second.find<LocalTeamMember>(*joined), nullptr);
    EXPECT_EQ(second.find<LocalTeamMember>(invited.first()), nullptr);
    EXPECT_EQ(second.all<LocalTeamMember>().size(), invited.size() - 1);
}

// A member page lost on the way: what the other pages bring lands, and no
// membership leaves until a read arrives whole.
TEST(TeamSyncRoad, ALostMemberPageRemovesNothingAndTheNextWholePullDoes)
{
    const TestAccount owner = TestAccount::create();
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    TeamSyncDevice first;
    TeamSyncDevice second { proxy.url() };
    first.signIn(owner);
    second.signIn(owner);
    const QUuid team = QUuid::createUuid();
    first.context().insert(
        std::make_unique<LocalTeam>(team, owner.userId, QStringLiteral("Crew"), std::nullopt));
    const auto invite = [&](uchar firstByte) {
        const QUuid id = idStartingWith(firstByte);
        first.context().insert(std::make_unique<LocalTeamMember>(id, team, QUuid(),
            QStringLiteral("m%1@example.test").arg(firstByte), QStringLiteral("viewer"),
            QStringLiteral("pending"), owner.userId));
        first.save();
        first.syncNow();
        return id;
    };
    const QUuid low = invite(0x10);
    const QUuid high = invite(0x90);
    second.syncNow();
    ASSERT_EQ(second.all<LocalTeamMember>().size(), 2);

    ASSERT_TRUE(runToEnd(removeMembership(first.client(), high)).ok());
    const QUuid later = invite(0x91);
    // The page of the lowest ids is lost.
    proxy.setRule([](const QByteArray& line) {
        return line.contains("v_own_team_members") && !line.contains("gte.") ? LoopbackProxy::Mode::Answer500
                                                                             : LoopbackProxy::Mode::Forward;
    });
    second.syncNow();
    EXPECT_NE(second.find<LocalTeamMember>(later), nullptr) << "a page that came is stored";
    EXPECT_NE(second.find<LocalTeamMember>(high), nullptr) << "nothing leaves without every page";
    EXPECT_NE(second.find<LocalTeamMember>(low), nullptr);

    proxy.setRule({});
    second.syncNow();
    EXPECT_EQ(second.find<LocalTeamMember>(high), nullptr);
    EXPECT_NE(second.find<LocalTeamMember>(low), nullptr);
    EXPECT_NE(second.find<LocalTeamMember>(later), nullptr);
}

TEST(TeamSyncRoad, SignedOutNothingIsAskedOrChanged)
{
    TeamSyncDevice device;
    const QUuid id = addTeam(device.context(), QUuid::createUuid(), QStringLiteral("Kept"), noon)->localId();
    device.save();
    TeamSyncDomain domain;
    SyncContext context = device.cycle(QUuid());
    EXPECT_TRUE(runToEnd(domain.pull(context)).ok());
    EXPECT_TRUE(runToEnd(domain.push(context)).ok());
    EXPECT_NE(device.find<LocalTeam>(id), nullptr);
}

} // namespace
