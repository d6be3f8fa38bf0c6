#include "EveryDomainDevice.h"

#include "Sync/LoopbackProxy.h"

#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTeam.h"
#include "Veyrune/Models/LocalTeamMember.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/NoteCalls.h"
#include "Veyrune/Sync/OdysseyPartnerCalls.h"
#include "Veyrune/Sync/TeamCalls.h"

#include <QJsonObject>
#include <QTimeZone>

// A quiet pull skips the reads the question says have nothing new (linked
// applications, teams, odysseys, events and appointments, held or not); what
// changes, what becomes visible through a share, and what is removed for good
// elsewhere still arrives at the next pull.
namespace {

template <typename T>
T* find(EveryDomainDevice& device, const QUuid& id)
{
    const auto found = device.context().fetchUnique<T>(id);
    return found.ok() ? *found : nullptr;
}

// A device whose requests pass a proxy that notes every request line.
struct WatchedDevice
{
    WatchedDevice()
    {
        proxy.setRule([this](const QByteArray& requestLine) {
            seen.append(requestLine);
            return LoopbackProxy::Mode::Forward;
        });
    }

    QList<QByteArray> reads() const
    {
        QList<QByteArray> found;
        for (const QByteArray& line : seen) {
            if (line.startsWith("GET "))
                found.append(line);
        }
        return found;
    }

    // Syncs until one sync sends no read, with `seen` holding that sync's
    // requests; names the reads of the last sync when none was quiet.
    ::testing::AssertionResult syncUntilQuiet()
    {
        const bool quiet = ::syncUntilQuiet([this] {
            seen.clear();
            device.syncNow();
            return reads().isEmpty();
        });
        if (quiet)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << reads().join('\n').toStdString();
    }

    QList<QByteArray> seen;
    LoopbackProxy proxy { QUrl(TestBackend::require().url) };
    EveryDomainDevice device { proxy.url() };
};

// The owner's odyssey with one member goal and a note, synced from `device`.
void addOdyssey(EveryDomainDevice& device, const QUuid& odysseyId, const QUuid& memberId)
{
    const QUuid goalId = QUuid::createUuid();
    device.context().create<LocalGoal>(goalId, QStringLiteral("Cross the pass"), std::nullopt);
    device.context().create<LocalOdyssey>(odysseyId, QStringLiteral("Alps"), std::nullopt);
    device.context().create<LocalOdysseyItem>(memberId, odysseyId, goalId, QStringLiteral("goal"), 0);
    device.context().create<LocalOdysseyNote>(QUuid::createUuid(), QStringLiteral("Pack light"), odysseyId,
        std::nullopt, QStringLiteral("Owner"), QString(), std::nullopt);
    device.save();
    device.syncNow();
}

// `owner`'s event with `guest` asked to attend and attending, as the guest's
// reply leaves it.
void addAttendedEvent(EveryDomainDevice& owner, const QUuid& eventId, const QUuid& attendeeId,
    EveryDomainDevice& guest, const TestAccount& guestAccount)
{
    owner.context().create<LocalEvent>(
        eventId, QStringLiteral("Dinner"), std::nullopt, std::nullopt, std::nullopt);
    owner.context().create<LocalEventAttendee>(attendeeId, eventId, guestAccount.userId,
        QStringLiteral("Guest"), guestAccount.email, std::nullopt, std::nullopt, std::nullopt);
    owner.save();
    owner.syncNow();
    ASSERT_TRUE(
        runToEnd(guest.client()
                     .from(QStringLiteral("event_attendees"))
                     .update(QJsonObject { { QStringLiteral("rsvp_status"), QStringLiteral("attending") } })
                     .eq(QStringLiteral("id"), attendeeId)
                     .execute())
            .ok());
}

// Invites `member` to `team` at an address of theirs they listed as a
// connection, as the people sheet leaves it; answers the membership.
QUuid inviteToTeam(EveryDomainDevice& owner, const QUuid& team, EveryDomainDevice& member)
{
    const QString address
        = QStringLiteral("crew-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    EXPECT_TRUE(runToEnd(member.service().people().addConnectionEmail(address)).ok());
    const auto added = runToEnd(
        owner.service().teams().addTeamMemberByEmail(team, address, QStringLiteral("participant")));
    EXPECT_TRUE(added.ok()) << (added ? "" : added.error().description().toStdString());
    return added.ok() ? *added : QUuid();
}

// A device that holds an odyssey with its member and note, a team with a
// member, an event with a step and an attendee, and an appointment, asks its
// question and reads nothing while nothing changed.
TEST(QuietReads, AQuietSyncOfADeviceHoldingEveryKindAsksOnceAndReadsNothing)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount guest = TestAccount::create();
    WatchedDevice watched;
    EveryDomainDevice guestsDevice;
    watched.device.signIn(owner);
    guestsDevice.signIn(guest);
    EveryDomainDevice& device = watched.device;
    addOdyssey(device, QUuid::createUuid(), QUuid::createUuid());
    const auto team = runToEnd(device.service().teams().createTeam(QStringLiteral("Crew"), std::nullopt));
    ASSERT_TRUE(team.ok());
    ASSERT_FALSE(inviteToTeam(device, *team, guestsDevice).isNull());
    const QUuid eventId = QUuid::createUuid();
    addAttendedEvent(device, eventId, QUuid::createUuid(), guestsDevice, guest);
    auto* step
        = device.context().create<LocalEventStep>(QUuid::createUuid(), eventId, QStringLiteral("Book"), 0);
    step->setEvent(find<LocalEvent>(device, eventId));
    device.context().create<LocalAppointment>(
        QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
    device.save();
    device.syncNow();
    device.syncNow();
    ASSERT_NE(find<LocalTeam>(device, *team), nullptr);
    ASSERT_EQ(device.context().fetchCount<LocalTeamMember>().value(), 1);

    EXPECT_TRUE(watched.syncUntilQuiet());
    EXPECT_EQ(watched.seen.count("POST /rest/v1/rpc/sync_changes HTTP/1.1"), 1)
        << watched.seen.join('\n').toStdString();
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

// Each device below has synced until quiet before the change: without the
// question covering the change, its next sync would read nothing and miss it.
TEST(QuietReads, AnOdysseySharedLaterArrivesAndLeavesWithItsLinkAndAMemberRemovedElsewhereLeaves)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount partnerAccount = TestAccount::create();
    EveryDomainDevice ownersDevice;
    WatchedDevice ownersOther;
    WatchedDevice partner;
    ownersDevice.signIn(owner);
    ownersOther.device.signIn(owner);
    partner.device.signIn(partnerAccount);
    const QUuid odysseyId = QUuid::createUuid();
    const QUuid memberId = QUuid::createUuid();
    addOdyssey(ownersDevice, odysseyId, memberId);
    ASSERT_TRUE(ownersOther.syncUntilQuiet());
    ASSERT_NE(find<LocalOdysseyItem>(ownersOther.device, memberId), nullptr);
    ASSERT_TRUE(partner.syncUntilQuiet());

    ASSERT_TRUE(runToEnd(ownersDevice.service().odysseyPartners().inviteOdysseyPartner(
                             odysseyId, partnerAccount.email, PartnerRole::viewer))
                    .ok());
    const auto pending = runToEnd(partner.device.client()
                                      .from(QStringLiteral("v_pending_odyssey_partner_invites"))
                                      .select(QStringLiteral("token"))
                                      .eq(QStringLiteral("odyssey_id"), odysseyId)
                                      .rows());
    ASSERT_TRUE(pending.ok());
    ASSERT_EQ(pending->size(), 1);
    ASSERT_TRUE(runToEnd(partner.device.client().rpc(QStringLiteral("accept_odyssey_partner_invite"),
                             { { QStringLiteral("p_token"), pending->at(0)[u"token"] } }))
                    .ok());
    partner.device.syncNow();
    ASSERT_NE(find<LocalOdyssey>(partner.device, odysseyId), nullptr) << "a share brings the odyssey";
    EXPECT_NE(find<LocalOdysseyItem>(partner.device, memberId), nullptr);
    ASSERT_TRUE(partner.syncUntilQuiet());

    ownersDevice.context().remove(find<LocalOdysseyItem>(ownersDevice, memberId));
    ownersDevice.save();
    ownersDevice.syncNow();
    ownersOther.device.syncNow();
    partner.device.syncNow();
    EXPECT_EQ(find<LocalOdysseyItem>(ownersOther.device, memberId), nullptr) << "the owner's other device";
    EXPECT_EQ(find<LocalOdysseyItem>(partner.device, memberId), nullptr) << "the partner";
    ASSERT_TRUE(partner.syncUntilQuiet());

    ASSERT_TRUE(runToEnd(
        ownersDevice.service().odysseyPartners().removeOdysseyPartner(odysseyId, partnerAccount.userId))
                    .ok());
    partner.device.syncNow();
    EXPECT_EQ(find<LocalOdyssey>(partner.device, odysseyId), nullptr) << "an ended link takes the odyssey";
}

TEST(QuietReads, ATeamMadeRenamedAndDeletedElsewhereAndItsMembersAnswersReachTheOwnersDevice)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount member = TestAccount::create();
    WatchedDevice watched;
    EveryDomainDevice ownersOther;
    EveryDomainDevice membersDevice;
    EveryDomainDevice& device = watched.device;
    watched.device.signIn(owner);
    ownersOther.signIn(owner);
    membersDevice.signIn(member);
    ASSERT_TRUE(watched.syncUntilQuiet());

    const auto team
        = runToEnd(ownersOther.service().teams().createTeam(QStringLiteral("Crew"), std::nullopt));
    ASSERT_TRUE(team.ok());
    const QUuid added = inviteToTeam(ownersOther, *team, membersDevice);
    ASSERT_FALSE(added.isNull());
    device.syncNow();
    ASSERT_NE(find<LocalTeam>(device, *team), nullptr) << "a team made elsewhere";
    ASSERT_NE(find<LocalTeamMember>(device, added), nullptr);
    ASSERT_TRUE(watched.syncUntilQuiet());

    struct Case
    {
        const char* name;
        std::function<bool()> changeElsewhere;
        std::function<bool()> arrived;
    };
    const Case cases[] = {
        { "renamed on the owner's other device",
            [&] {
                return runToEnd(
                    ownersOther.client()
                        .from(QStringLiteral("teams"))
                        .update(QJsonObject { { QStringLiteral("name"), QStringLiteral("Night crew") } })
                        .eq(QStringLiteral("id"), *team)
                        .execute())
                    .ok();
            },
            [&] { return find<LocalTeam>(device, *team)->name() == u"Night crew"; } },
        { "the member accepts",
            [&] { return runToEnd(membersDevice.service().invitations().acceptTeamInvite(added)).ok(); },
            [&] { return find<LocalTeamMember>(device, added)->status() == u"accepted"; } },
        { "the member leaves",
            [&] {
                return runToEnd(membersDevice.client()
                                    .from(QStringLiteral("team_members"))
                                    .remove()
                                    .eq(QStringLiteral("id"), added)
                                    .execute())
                    .ok();
            },
            [&] { return find<LocalTeamMember>(device, added) == nullptr; } },
        { "deleted on the owner's other device",
            [&] { return runToEnd(ownersOther.service().teams().deleteTeam(*team)).ok(); },
            [&] { return find<LocalTeam>(device, *team) == nullptr; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.changeElsewhere());
        device.syncNow();
        EXPECT_TRUE(c.arrived());
        ASSERT_TRUE(watched.syncUntilQuiet());
    }
}

// Removed from the attendees on the owner's device, the guest loses the
// event, and the owner's other device the attendee.
TEST(QuietReads, AnAttendeeRemovedElsewhereLeavesEveryDeviceThatHeldIt)
{
    const TestAccount owner = TestAccount::create();
    const TestAccount guestAccount = TestAccount::create();
    EveryDomainDevice ownersDevice;
    WatchedDevice ownersOther;
    WatchedDevice guest;
    ownersDevice.signIn(owner);
    ownersOther.device.signIn(owner);
    guest.device.signIn(guestAccount);
    const QUuid eventId = QUuid::createUuid();
    const QUuid attendeeId = QUuid::createUuid();
    addAttendedEvent(ownersDevice, eventId, attendeeId, guest.device, guestAccount);
    ASSERT_TRUE(guest.syncUntilQuiet());
    ASSERT_NE(find<LocalEvent>(guest.device, eventId), nullptr);
    ASSERT_TRUE(ownersOther.syncUntilQuiet());
    ASSERT_NE(find<LocalEventAttendee>(ownersOther.device, attendeeId), nullptr);

    ownersDevice.syncNow();
    ownersDevice.context().remove(find<LocalEventAttendee>(ownersDevice, attendeeId));
    ownersDevice.save();
    ownersDevice.syncNow();
    ASSERT_TRUE(runToEnd(ownersDevice.client()
                             .from(QStringLiteral("event_attendees"))
                             .select(QStringLiteral("id"))
                             .eq(QStringLiteral("id"), attendeeId)
                             .rows())
                    ->isEmpty())
        << "the removal reached the server";

    guest.device.syncNow();
    ownersOther.device.syncNow();
    EXPECT_EQ(find<LocalEvent>(guest.device, eventId), nullptr) << "the guest";
    EXPECT_EQ(find<LocalEventAttendee>(ownersOther.device, attendeeId), nullptr)
        << "the owner's other device";
    EXPECT_NE(find<LocalEvent>(ownersOther.device, eventId), nullptr);
}

// A note seen on the user's other device reads as seen here after a quiet
// sync, for the kinds whose pull a quiet sync skips.
TEST(QuietReads, ANoteSeenOnAnotherDeviceReadsAsSeenHere)
{
    const TestAccount owner = TestAccount::create();
    EveryDomainDevice seenOn;
    WatchedDevice watched;
    seenOn.signIn(owner);
    watched.device.signIn(owner);
    const QUuid odysseyNote = QUuid::createUuid();
    const QUuid eventNote = QUuid::createUuid();
    const QUuid odysseyId = QUuid::createUuid();
    const QUuid eventId = QUuid::createUuid();
    seenOn.context().create<LocalOdyssey>(odysseyId, QStringLiteral("Alps"), std::nullopt);
    seenOn.context().create<LocalOdysseyNote>(odysseyNote, QStringLiteral("Pack light"), odysseyId,
        std::nullopt, QStringLiteral("Owner"), QString(), std::nullopt);
    seenOn.context().create<LocalEvent>(
        eventId, QStringLiteral("Dinner"), std::nullopt, std::nullopt, std::nullopt);
    seenOn.context().create<LocalEventNote>(eventNote, QStringLiteral("Bring wine"), false, eventId,
        std::nullopt, QStringLiteral("Owner"), QString(), std::nullopt);
    seenOn.save();
    seenOn.syncNow();
    ASSERT_TRUE(watched.syncUntilQuiet());
    ASSERT_NE(find<LocalEventNote>(watched.device, eventNote), nullptr);
    ASSERT_EQ(find<LocalEventNote>(watched.device, eventNote)->lastSeenAt(), std::nullopt);

    const QDateTime seen = QDateTime(QDate(2026, 5, 4), QTime(12, 0, 7), QTimeZone::utc());
    Clock::setNow(seen);
    const bool marked = runToEnd(seenOn.service().notes().markRead(ItemKind::odyssey, { odysseyNote })).ok()
        && runToEnd(seenOn.service().notes().markRead(ItemKind::event, { eventNote })).ok();
    Clock::reset();
    ASSERT_TRUE(marked);
    watched.device.syncNow();
    EXPECT_EQ(find<LocalOdysseyNote>(watched.device, odysseyNote)->lastSeenAt(), seen);
    EXPECT_EQ(find<LocalEventNote>(watched.device, eventNote)->lastSeenAt(), seen);
}

} // namespace
