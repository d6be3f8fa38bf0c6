#include "Teams/ScriptedTeamAdmin.h"

#include "Support/RunToEnd.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Teams/State/AddTeamMemberState.h"
#include "Veyrune/Teams/State/CreateTeamState.h"
#include "Veyrune/Teams/State/TeamDetailState.h"
#include "Veyrune/Teams/State/TeamText.h"
#include "Veyrune/Teams/State/TeamsTabState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

namespace {

// The log lines written while it lives.
struct LogLines
{
    LogLines()
    {
        Log::setSink([this](const QString& line) { lines.append(line); });
    }
    ~LogLines() { Log::setSink({}); }
    QStringList lines;
};

void waitFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(TeamText, SpacesAndTabsLeaveBothEndsButLineBreaksStayAndAddressesAreLowerCased)
{
    struct Case
    {
        QString typed;
        QString trimmed;
        QString address;
    };
    const QList<Case> cases {
        { " Bob@X.com ", "Bob@X.com", "bob@x.com" },
        { "\t Ann Lee\t", "Ann Lee", "ann lee" },
        { " \t ", "", "" },
        { "\nNote\n", "\nNote\n", "\nnote\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(TeamText::trimmed(c.typed), c.trimmed);
        EXPECT_EQ(AddTeamMemberState::normalised(c.typed), c.address);
    }
}

class CreateTeamRules : public ::testing::Test
{
protected:
    std::shared_ptr<ScriptedTeamAdmin> admin = std::make_shared<ScriptedTeamAdmin>();
    int createdCalls = 0;
    CreateTeamState state { admin, [this] { ++createdCalls; } };
};

TEST_F(CreateTeamRules, TheNameIsTrimmedAndOnlyABlankDescriptionIsDropped)
{
    struct Case
    {
        QString description;
        std::optional<QString> sent;
    };
    const QList<Case> cases {
        { " \t ", std::nullopt },
        { "", std::nullopt },
        { "  Saturday climbs ", QStringLiteral("  Saturday climbs ") },
        { "\n\n", QStringLiteral("\n\n") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        admin->created.clear();
        CreateTeamState sheet(admin, [] {});
        sheet.setName(QStringLiteral(" \tCrew \t"));
        sheet.setDescription(c.description);
        sheet.next();
        runToEnd(sheet.create());
        ASSERT_EQ(admin->created.size(), 1);
        EXPECT_EQ(admin->created.first().first, u"Crew");
        EXPECT_EQ(admin->created.first().second, c.sent);
    }
    CreateTeamState blank(admin, [] {});
    blank.setName(QStringLiteral(" \t "));
    EXPECT_FALSE(blank.canGoNext());
}

TEST_F(CreateTeamRules, MembersFoundByAddressAreInvitedOneByOneAndARefusalIsShownAndRetriedIntoTheSameTeam)
{
    const ProfileRow ana = ScriptedTeamAdmin::person("Ana", "ana@example.test");
    const ProfileRow byName = ScriptedTeamAdmin::person("Ben", nullptr);
    const ProfileRow refused = ScriptedTeamAdmin::person(nullptr, "cy@example.test");
    admin->refusedAddresses = { QStringLiteral("cy@example.test") };
    state.setName(QStringLiteral("Crew"));
    state.next();
    for (const ProfileRow& profile : { ana, byName, refused, ana })
        state.addResult(profile);
    ASSERT_EQ(state.pendingMembers().size(), 3) << "a person is added once";
    EXPECT_EQ(state.membersHeading(), u"Team Members (3)");
    state.setRole(0, TeamMemberRole::participant);
    int closed = 0;
    QObject::connect(&state, &CreateTeamState::created, [&closed] { ++closed; });

    LogLines log;
    runToEnd(state.create());
    ASSERT_EQ(admin->added.size(), 1) << "no address, no invitation; the refused one is not stored";
    EXPECT_EQ(admin->added.first().email, u"ana@example.test");
    EXPECT_EQ(admin->added.first().role, TeamMemberRole::participant);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines.first().startsWith(u"[CreateTeamSheet] Failed to add member cy@example.test: "))
        << log.lines.first().toStdString();
    EXPECT_EQ(createdCalls, 1) << "the team stands; the tab reloads";
    ASSERT_TRUE(state.errorMessage());
    EXPECT_TRUE(state.errorMessage()->contains(u"cy@example.test")) << state.errorMessage()->toStdString();
    EXPECT_TRUE(state.errorMessage()->contains(u"Ben has no e-mail address to invite"))
        << "the one found by name is not silently left out: " << state.errorMessage()->toStdString();
    EXPECT_EQ(closed, 0) << "the sheet stays open with who is left";
    ASSERT_EQ(state.pendingMembers().size(), 1);
    EXPECT_EQ(state.pendingMembers().first().profile.connectionEmail, u"cy@example.test");
    EXPECT_FALSE(state.isCreating());

    admin->refusedAddresses.clear();
    runToEnd(state.create());
    EXPECT_EQ(admin->created.size(), 1) << "a retry adds to the team made, never a second team";
    ASSERT_EQ(admin->added.size(), 2);
    EXPECT_EQ(admin->added.last().email, u"cy@example.test");
    EXPECT_FALSE(state.errorMessage());
    EXPECT_EQ(closed, 1);
}

// Nobody refused, but one had no address: the team stands and the sheet says who is not in it.
TEST_F(CreateTeamRules, AMemberFoundOnlyByNameIsNamedAsNotAdded)
{
    state.setName(QStringLiteral("Crew"));
    state.next();
    state.addResult(ScriptedTeamAdmin::person("Ben", nullptr));
    int closed = 0;
    QObject::connect(&state, &CreateTeamState::created, [&closed] { ++closed; });
    runToEnd(state.create());
    EXPECT_EQ(admin->created.size(), 1);
    EXPECT_TRUE(admin->added.isEmpty());
    EXPECT_EQ(createdCalls, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(state.errorMessage(),
        u"The team was created. Ben has no e-mail address to invite: search for them by address to add "
        u"them.");
    EXPECT_TRUE(state.pendingMembers().isEmpty()) << "a retry could not add them either";

    runToEnd(state.create());
    EXPECT_EQ(admin->created.size(), 1) << "the same team";
    EXPECT_EQ(closed, 1);
}

// The sheet closed while Create ran: every invitee still goes.
TEST_F(CreateTeamRules, ASheetClosedDuringCreateStillInvitesEveryone)
{
    auto sheet = std::make_unique<CreateTeamState>(admin, [this] { ++createdCalls; });
    sheet->setName(QStringLiteral("Crew"));
    sheet->next();
    sheet->addResult(ScriptedTeamAdmin::person("Ana", "ana@example.test"));
    sheet->addResult(ScriptedTeamAdmin::person("Cy", "cy@example.test"));
    admin->holdCreate = true;
    QCoro::Task<void> running = sheet->create();
    sheet.reset();
    runToEnd(std::move(running));
    ASSERT_EQ(admin->added.size(), 2);
    EXPECT_EQ(createdCalls, 1);
}

TEST_F(CreateTeamRules, AFailedTeamSaysSoInTheSheetAndTellsNobody)
{
    admin->failCreate = true;
    state.setName(QStringLiteral("Crew"));
    state.next();
    state.addResult(ScriptedTeamAdmin::person("Ana", "ana@example.test"));
    runToEnd(state.create());
    ASSERT_TRUE(state.errorMessage());
    EXPECT_TRUE(state.errorMessage()->startsWith(CreateTeamState::CreateFailed));
    EXPECT_FALSE(state.isCreating()) << "Create can be pressed again";
    EXPECT_EQ(createdCalls, 0);
    EXPECT_TRUE(admin->added.isEmpty());
    EXPECT_EQ(state.step(), CreateTeamState::Step::members);
}

TEST_F(CreateTeamRules, ASearchGoesOutOnceTheTypingPausesAndABlankQueryAsksNothing)
{
    admin->people = { ScriptedTeamAdmin::person("Ana Souza", "ana@example.test") };
    state.setSearchQuery(QStringLiteral("an"));
    state.setSearchQuery(QString());
    waitFor(CreateTeamState::SearchDelayMs + 150);
    EXPECT_TRUE(admin->searches.isEmpty()) << "typed and cleared within the pause";

    state.setSearchQuery(QStringLiteral("   "));
    EXPECT_FALSE(state.isSearching());
    EXPECT_TRUE(state.searchResults().isEmpty());

    state.setSearchQuery(QStringLiteral(" a"));
    state.setSearchQuery(QStringLiteral(" ana "));
    EXPECT_TRUE(state.isSearching());
    waitFor(CreateTeamState::SearchDelayMs + 150);
    EXPECT_EQ(admin->searches, QStringList { "ana" }) << "one query, trimmed, for the burst";
    ASSERT_EQ(state.searchResults().size(), 1);
    EXPECT_FALSE(state.isSearching());

    state.addResult(state.searchResults().first());
    EXPECT_TRUE(state.searchQuery().isEmpty());
    EXPECT_TRUE(state.searchResults().isEmpty());
}

TEST(TeamProfileLines, NameAddressAndInitial)
{
    struct Case
    {
        const char* name;
        const char* email;
        QString first;
        std::optional<QString> second;
        QString initial;
    };
    const QList<Case> cases {
        { "ana souza", "ana@x.test", "ana souza", QStringLiteral("ana@x.test"), "A" },
        { nullptr, "bo@x.test", "bo@x.test", std::nullopt, "B" },
        { "", "cy@x.test", "", QStringLiteral("cy@x.test"), "?" },
        { nullptr, nullptr, "Unknown User", std::nullopt, "U" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        const ProfileRow profile = ScriptedTeamAdmin::person(c.name, c.email);
        EXPECT_EQ(CreateTeamState::firstLine(profile), c.first);
        EXPECT_EQ(CreateTeamState::secondLine(profile), c.second);
        EXPECT_EQ(CreateTeamState::initial(profile), c.initial);
    }
}

TEST(TeamsTabRules, AFailedMemberReadKeepsTheListShownAndLogsOneLine)
{
    auto admin = std::make_shared<ScriptedTeamAdmin>();
    for (const char* name : { "One", "Two", "Three", "Four", "Five" })
        admin->roster.add(QString::fromLatin1(name), { TeamMemberStatus::accepted });
    TeamsTabState state(admin);
    runToEnd(state.loadTeams());
    ASSERT_EQ(state.teams().size(), 5);
    EXPECT_EQ(state.teams()[0].acceptedCountText(), u"1 member");

    admin->roster.members.remove(admin->roster.teams[2].id);
    LogLines log;
    runToEnd(state.loadTeams());
    EXPECT_EQ(state.teams().size(), 5) << "the partial list is dropped";
    EXPECT_EQ(state.content(), TeamsTabState::Content::list);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines.first().startsWith(u"[TeamsPreferencesView] Error loading teams: "));
}

// A refused removal or deletion says so in the sheet, tells the tab nothing,
// and the next try starts without the old words.
TEST(TeamDetailRules, AFailedRemovalOrDeletionIsSaidAndTheNextTryClearsIt)
{
    struct Case
    {
        const char* name;
        bool ScriptedTeamAdmin::*fail;
        std::function<QCoro::Task<void>(TeamDetailState&, const TeamMember&)> run;
        const char* said;
    };
    const Case cases[] = {
        { "remove", &ScriptedTeamAdmin::failRemove,
            [](TeamDetailState& state, const TeamMember& member) { return state.removeMember(member); },
            "Failed to remove member: " },
        { "delete", &ScriptedTeamAdmin::failDelete,
            [](TeamDetailState& state, const TeamMember&) { return state.deleteTeam(); },
            "Failed to delete team: " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto admin = std::make_shared<ScriptedTeamAdmin>();
        Team& team = admin->roster.add(QStringLiteral("Climbers"), { TeamMemberStatus::accepted });
        const TeamWithMembers shown { team, admin->roster.members[team.id] };
        int updates = 0;
        TeamDetailState state(admin, shown, [&updates] { ++updates; });
        (*admin).*c.fail = true;
        LogLines log;
        runToEnd(c.run(state, shown.members.first()));
        ASSERT_TRUE(state.errorMessage());
        EXPECT_TRUE(state.errorMessage()->startsWith(QLatin1String(c.said)))
            << state.errorMessage()->toStdString();
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(log.lines.size(), 1);

        (*admin).*c.fail = false;
        runToEnd(c.run(state, shown.members.first()));
        EXPECT_FALSE(state.errorMessage());
        EXPECT_EQ(updates, 1);
    }
}

TEST(AddTeamMemberRules, AFailureIsShownAndKeepsWhatWasTypedAndTheNextTryClearsIt)
{
    auto admin = std::make_shared<ScriptedTeamAdmin>();
    int addedCalls = 0;
    AddTeamMemberState state(admin, QUuid::createUuid(), [&addedCalls] { ++addedCalls; });
    EXPECT_EQ(state.role(), TeamMemberRole::viewer);
    state.setEmail(QStringLiteral("  "));
    EXPECT_FALSE(state.canAdd());
    state.setEmail(QStringLiteral(" Bob@X.com "));
    state.setRole(TeamMemberRole::participant);
    admin->failAddByEmail = true;
    runToEnd(state.addMember());
    ASSERT_TRUE(state.errorMessage());
    EXPECT_EQ(*state.errorMessage(), u"Failed to add member: User not found with email: bob@x.com");
    EXPECT_TRUE(state.canAdd());
    EXPECT_EQ(state.email(), u" Bob@X.com ");
    EXPECT_EQ(state.role(), TeamMemberRole::participant);

    admin->failAddByEmail = false;
    bool closed = false;
    QObject::connect(&state, &AddTeamMemberState::added, [&closed] { closed = true; });
    runToEnd(state.addMember());
    EXPECT_FALSE(state.errorMessage());
    ASSERT_EQ(admin->added.size(), 1);
    EXPECT_EQ(admin->added.first().email, u"bob@x.com");
    EXPECT_EQ(addedCalls, 1);
    EXPECT_TRUE(closed);
}

} // namespace
