#include "Teams/ScriptedTeams.h"

#include "Support/RunToEnd.h"

#include "Veyrune/Teams/State/TeamPickerState.h"

#include <gtest/gtest.h>

// The team picker's rules over a scripted server: which teams are offered,
// what picking and marking do, and what a failed load or assignment leaves.

namespace {

using Status = TeamMemberStatus;

class TeamPickerStateTest : public ::testing::Test
{
protected:
    TeamPickerState& make()
    {
        auto owned = std::make_unique<ScriptedTeams>();
        server = owned.get();
        state = std::make_unique<TeamPickerState>(std::move(owned), [this] { ++assignedCalls; });
        return *state;
    }

    QStringList offeredNames() const
    {
        QStringList names;
        for (const TeamWithMembers& team : state->teams())
            names.append(team.team.name);
        return names;
    }

    ScriptedTeams* server = nullptr;
    std::unique_ptr<TeamPickerState> state;
    int assignedCalls = 0;
};

TEST_F(TeamPickerStateTest, OnlyTeamsWithSomeoneWhoAcceptedAreOfferedInTheServersOrder)
{
    make();
    server->add(QStringLiteral("Waiting"), { Status::pending, Status::declined });
    server->add(QStringLiteral("One in"), { Status::pending, Status::accepted, Status::pending });
    server->add(QStringLiteral("Empty"), {});
    server->add(QStringLiteral("Two in"), { Status::accepted, Status::declined, Status::accepted });
    EXPECT_EQ(state->content(), TeamPickerState::Content::empty) << "nothing loaded yet";

    runToEnd(state->loadTeams());
    EXPECT_EQ(state->content(), TeamPickerState::Content::list);
    EXPECT_EQ(offeredNames(), (QStringList { "One in", "Two in" }));
    QList<QUuid> everyTeam;
    for (const Team& team : server->teams)
        everyTeam.append(team.id);
    EXPECT_EQ(server->membersAsked, everyTeam) << "one team after another";
    EXPECT_EQ(state->teams()[0].members.size(), 3) << "an offered team keeps all its members";
    EXPECT_EQ(state->teams()[0].acceptedCountText(), u"1 member");
    EXPECT_EQ(state->teams()[1].acceptedCountText(), u"2 members");
    EXPECT_EQ(TeamWithMembers {}.acceptedCountText(), u"0 members");
    EXPECT_FALSE(state->isLoading());
    EXPECT_FALSE(state->errorMessage());
}

TEST_F(TeamPickerStateTest, PickingAndMarking)
{
    make();
    const QUuid first = server->add(QStringLiteral("First"), { Status::accepted, Status::pending }).id;
    const QUuid second = server->add(QStringLiteral("Second"), { Status::accepted, Status::accepted }).id;
    runToEnd(state->loadTeams());
    EXPECT_FALSE(state->canAssign()) << "no team picked";
    EXPECT_TRUE(state->listedMembers().isEmpty());

    state->pickTeam(first);
    ASSERT_TRUE(state->selectedTeam());
    EXPECT_TRUE(state->canAssign()) << "nobody marked is fine: all take the secondary role";
    const QList<TeamMember> listed = state->listedMembers();
    ASSERT_EQ(listed.size(), 1) << "pending members are neither listed nor markable";
    EXPECT_EQ(listed[0].shownName(), u"accepted 1");
    EXPECT_EQ(state->roleLabel(listed[0]), u"Viewer");
    state->toggleMember(listed[0]);
    EXPECT_EQ(state->roleLabel(listed[0]), u"Participant");
    EXPECT_EQ(state->primaryMemberIds(), QSet<QUuid> { *listed[0].userId });
    state->toggleMember(listed[0]);
    EXPECT_TRUE(state->primaryMemberIds().isEmpty()) << "a second tap unmarks";

    state->toggleMember(listed[0]);
    state->pickTeam(first);
    EXPECT_FALSE(state->selectedTeam()) << "tapping the picked team drops it";
    EXPECT_TRUE(state->primaryMemberIds().isEmpty());
    EXPECT_FALSE(state->canAssign());
    EXPECT_TRUE(state->listedMembers().isEmpty());

    state->pickTeam(first);
    state->toggleMember(state->listedMembers()[0]);
    state->pickTeam(second);
    EXPECT_EQ(state->selectedTeam()->team.id, second);
    EXPECT_TRUE(state->primaryMemberIds().isEmpty()) << "another team starts with no marks";
    EXPECT_EQ(state->listedMembers().size(), 2);
}

TEST_F(TeamPickerStateTest, AnAssignmentSendsTheMarksAndReportsOnlyASuccess)
{
    make();
    const QUuid teamId = server->add(QStringLiteral("Crew"), { Status::accepted, Status::accepted }).id;
    runToEnd(state->loadTeams());
    state->pickTeam(teamId);
    const TeamMember marked = state->listedMembers()[1];
    state->toggleMember(marked);
    int closed = 0;
    QObject::connect(state.get(), &TeamPickerState::assigned, [&] { ++closed; });

    server->failAssign = true;
    runToEnd(state->assignTeam());
    EXPECT_EQ(assignedCalls, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(state->errorMessage(), TeamPickerState::AssignFailed + QStringLiteral("server down"));
    EXPECT_EQ(state->selectedTeam()->team.id, teamId) << "the user can try again as they were";
    EXPECT_EQ(state->primaryMemberIds(), QSet<QUuid> { *marked.userId });
    EXPECT_FALSE(state->isAssigning());
    EXPECT_TRUE(state->canAssign());

    server->failAssign = false;
    runToEnd(state->assignTeam());
    EXPECT_EQ(assignedCalls, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(state->errorMessage()) << "a new attempt clears the old failure";
    ASSERT_EQ(server->assignments.size(), 1);
    EXPECT_EQ(server->assignments[0].first, teamId);
    EXPECT_EQ(server->assignments[0].second, QList<QUuid> { *marked.userId });
}

TEST_F(TeamPickerStateTest, AnAssignmentThatSucceedsAfterThePickerClosedStillReports)
{
    make();
    const QUuid teamId = server->add(QStringLiteral("Crew"), { Status::accepted }).id;
    runToEnd(state->loadTeams());
    state->pickTeam(teamId);
    QCoro::Task<void> running = state->assignTeam();
    state.reset();
    runToEnd(std::move(running));
    EXPECT_EQ(assignedCalls, 1);
}

TEST_F(TeamPickerStateTest, AFailedLoadKeepsWhatWasThereAndSaysSo)
{
    make();
    server->failTeams = true;
    runToEnd(state->loadTeams());
    EXPECT_EQ(state->content(), TeamPickerState::Content::empty)
        << "a first load that fails shows the empty state, where the error has no place";
    EXPECT_EQ(state->errorMessage(), TeamPickerState::LoadFailed + QStringLiteral("server down"));

    server->failTeams = false;
    const QUuid teamId = server->add(QStringLiteral("Crew"), { Status::accepted }).id;
    runToEnd(state->loadTeams());
    EXPECT_EQ(offeredNames(), QStringList { "Crew" });
    EXPECT_TRUE(state->errorMessage()) << "a load never clears the text";
    state->pickTeam(teamId);

    // A team whose members cannot be read fails the whole load.
    server->add(QStringLiteral("Unreadable"), {});
    server->members.remove(server->teams.last().id);
    runToEnd(state->loadTeams());
    EXPECT_EQ(offeredNames(), QStringList { "Crew" });
    EXPECT_EQ(state->selectedTeam()->team.id, teamId) << "a load leaves the pick alone";
    EXPECT_EQ(state->content(), TeamPickerState::Content::list);
}

} // namespace
