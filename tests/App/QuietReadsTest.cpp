#include "EveryDomainDevice.h"

#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"

#include <QJsonObject>

// A quiet pull skips the reads the question says have nothing new (linked
// applications, the memberships of a user without teams, the events of a
// device that holds none); what changes, or
// what becomes visible through a share, still arrives at the next pull.
namespace {

template <typename T>
T* find(EveryDomainDevice& device, const QUuid& id)
{
    const auto found = device.context().fetchUnique<T>(id);
    return found.ok() ? *found : nullptr;
}

TEST(QuietReads, ATeamAndALinkMadeElsewhereReachADeviceThatHadNone)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount member = TestAccount::create();
    EveryDomainDevice first;
    EveryDomainDevice second;
    EveryDomainDevice invitee;
    first.signIn(owner);
    second.signIn(owner);
    invitee.signIn(member);
    second.syncNow();
    second.syncNow();

    const QString address
        = QStringLiteral("crew-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(runToEnd(invitee.service().people().addConnectionEmail(address)).ok());
    const auto team = runToEnd(first.service().teams().createTeam(QStringLiteral("Crew"), std::nullopt));
    ASSERT_TRUE(team.ok());
    const auto added = runToEnd(
        first.service().teams().addTeamMemberByEmail(*team, address, QStringLiteral("participant")));
    ASSERT_TRUE(added.ok());
    ASSERT_TRUE(runToEnd(invitee.service().invitations().acceptTeamInvite(*added)).ok());
    const QUuid goalId = QUuid::createUuid();
    const QUuid linkId = QUuid::createUuid();
    first.context().create<LocalGoal>(goalId, QStringLiteral("Write"), std::nullopt);
    first.context().create<LocalGoalAppRef>(
        linkId, goalId, QStringLiteral("Files"), QStringLiteral("org.gnome.Nautilus.desktop"), std::nullopt);
    first.save();
    first.syncNow();

    second.syncNow();
    ASSERT_NE(find<LocalTeam>(second, *team), nullptr);
    ASSERT_NE(find<LocalTeamMember>(second, *added), nullptr);
    EXPECT_EQ(find<LocalTeamMember>(second, *added)->userId(), member.userId);
    ASSERT_NE(find<LocalGoalAppRef>(second, linkId), nullptr);
    EXPECT_EQ(find<LocalGoalAppRef>(second, linkId)->appName(), u"Files");
}

TEST(QuietReads, AHabitSharedLaterBringsItsLinkedApplications)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount viewer = TestAccount::create();
    EveryDomainDevice ownersDevice;
    EveryDomainDevice viewersDevice;
    ownersDevice.signIn(owner);
    viewersDevice.signIn(viewer);
    const QUuid habitId = QUuid::createUuid();
    const QUuid appId = QUuid::createUuid();
    ownersDevice.context().create<LocalHabit>(
        habitId, QStringLiteral("Read"), std::nullopt, HabitType::positive);
    ownersDevice.context().create<LocalHabitApp>(
        appId, habitId, QStringLiteral("Books"), QStringLiteral("org.gnome.Books.desktop"), std::nullopt);
    ownersDevice.save();
    ownersDevice.syncNow();
    viewersDevice.syncNow();
    viewersDevice.syncNow();

    shareHabit(ownersDevice, habitId, viewersDevice, viewer.userId, QStringLiteral("viewer"));
    ASSERT_NE(find<LocalHabit>(viewersDevice, habitId), nullptr);
    ASSERT_NE(find<LocalHabitApp>(viewersDevice, appId), nullptr) << "an item new here brings its links";
    EXPECT_EQ(find<LocalHabit>(viewersDevice, habitId)->habitApps().size(), 1);
}

// A device that holds no events asks for none while nothing changed; an
// event made on the user's other device, and one the user is asked to
// attend, still arrive with the next pull.
TEST(QuietReads, EventsMadeOrAttendedElsewhereReachADeviceThatHadNone)
{
    const TestAccount bobAccount = TestAccount::create();
    const TestAccount annAccount = TestAccount::create();
    EveryDomainDevice bob;
    EveryDomainDevice bobsOther;
    EveryDomainDevice ann;
    bob.signIn(bobAccount);
    bobsOther.signIn(bobAccount);
    ann.signIn(annAccount);
    bob.syncNow();
    bob.syncNow();

    const QUuid ownId = QUuid::createUuid();
    bobsOther.context().create<LocalEvent>(
        ownId, QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
    bobsOther.save();
    bobsOther.syncNow();
    const QUuid attendedId = QUuid::createUuid();
    const QUuid attendeeId = QUuid::createUuid();
    ann.context().create<LocalEvent>(
        attendedId, QStringLiteral("Dinner"), std::nullopt, std::nullopt, std::nullopt);
    ann.context().create<LocalEventAttendee>(attendeeId, attendedId, bobAccount.userId, QStringLiteral("Bob"),
        bobAccount.email, std::nullopt, std::nullopt, std::nullopt);
    ann.save();
    ann.syncNow();
    // Bob's answer, as his reply to the invitation leaves it.
    ASSERT_TRUE(
        runToEnd(bobsOther.client()
                     .from(QStringLiteral("event_attendees"))
                     .update(QJsonObject { { QStringLiteral("rsvp_status"), QStringLiteral("attending") } })
                     .eq(QStringLiteral("id"), attendeeId)
                     .execute())
            .ok());

    bob.syncNow();
    ASSERT_NE(find<LocalEvent>(bob, ownId), nullptr);
    EXPECT_EQ(find<LocalEvent>(bob, ownId)->title(), u"Dentist");
    ASSERT_NE(find<LocalEvent>(bob, attendedId), nullptr) << "an attendance brings its event";
    EXPECT_EQ(find<LocalEvent>(bob, attendedId)->title(), u"Dinner");
}

} // namespace
