#include "MainWindowStateFixture.h"

#include "Sync/SyncTestSupport.h"

#include <QTest>

// The badge's count of invitations waiting for the user.
namespace {

class InvitationCountTest : public MainWindowStateTest
{ };

} // namespace

TEST_F(InvitationCountTest, TheCountIsTheSumOfEveryKind)
{
    for (int n : { 2, 1, 0, 0, 3, 0 })
        invitationSources.append(invitationsAnswering(n));
    runToEnd(state().invitations().load());
    EXPECT_EQ(state().invitations().count(), 6);
}

// One kind that cannot be counted keeps the badge as it was: a partial sum,
// or a 0, would tell the user something untrue.
TEST_F(InvitationCountTest, AFailedKindKeepsTheCountItHad)
{
    BackendResult<int> teams = 3;
    invitationSources
        = { invitationsAnswering(2), [&teams] { return answered(teams); }, invitationsAnswering(1) };
    runToEnd(state().invitations().load());
    ASSERT_EQ(state().invitations().count(), 6);

    teams = BackendError::network(BackendError::CannotConnectToHostCode, QStringLiteral("down"));
    LogCapture log;
    runToEnd(state().invitations().load());
    EXPECT_EQ(state().invitations().count(), 6);
    EXPECT_EQ(log.lines().filter("[ContentView] Error loading pending invitations count: ").size(), 1);
}

TEST_F(InvitationCountTest, AnAnsweredInvitationCountsAgain)
{
    int waiting = 2;
    invitationSources = { [&waiting] { return answered(waiting); } };
    runToEnd(state().invitations().load());
    ASSERT_EQ(state().invitations().count(), 2);
    waiting = 1;
    Q_EMIT notices().invitationsChanged();
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().invitations().count() == 1; }, 2000));
}
