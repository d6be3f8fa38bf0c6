#include "Detail/Support/PaintedListDriver.h"
#include "Platform/Backend/LiveBackend.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"
#include "Sync/LoopbackProxy.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Dated/AttendeesSection.h"
#include "Veyrune/Detail/Dated/DatedCancelSheet.h"
#include "Veyrune/Detail/Event/EventDetail.h"
#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemSyncDomain.h"
#include "Veyrune/Sync/Engine/PushCensus.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>

// The event screen against the local backend: the owner shares the event
// with someone found by name, who accepts on their own device, edits it and
// leaves; the owner's feed says so; Cancel on the window's toolbar cancels it for both;
// an attendee removed while the server cannot be told stays removed.

namespace {

class EventDetailRoad : public UiTest
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; these devices run alike.
        Clock::reset();
        ownerId = owner.signInNewAccount();
        partnerId = partner.signInNewAccount();
        for (UiEnvironment* device : { &owner, &partner })
            device->registry().add(std::make_shared<EventSyncDomain>());
        partnerName = QStringLiteral("Pat Quill ") + partnerId.toString(QUuid::Id128).left(8);
        LiveBackend::queryDatabase(
            QStringLiteral("UPDATE public.profiles SET display_name = '%1' WHERE id = '%2'")
                .arg(partnerName, partnerId.toString(QUuid::WithoutBraces)));
        auto* event = owner.context().create<LocalEvent>(QUuid::createUuid(), QStringLiteral("Board meeting"),
            QStringLiteral("Budget"), QStringLiteral("Room 4"), std::nullopt);
        event->setEventOwnerId(ownerId);
        event->setStartDate(Clock::now().addDays(3));
        eventId = event->localId();
        ASSERT_TRUE(owner.context().save().ok());
        syncNow(owner);
        ASSERT_EQ(serverValue(QStringLiteral("title")), "Board meeting") << "the event is on the server";
    }

    void syncNow(UiEnvironment& device)
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !device.sync().isSyncing(); }));
        runToEnd(device.sync().sync(SyncService::Force::Yes));
    }

    QString serverValue(const QString& column)
    {
        return LiveBackend::queryDatabase(
            QStringLiteral("SELECT coalesce(%1::text, '') FROM public.events WHERE id = '%2'")
                .arg(column, eventId.toString(QUuid::WithoutBraces)));
    }

    std::unique_ptr<EventDetail> open(UiEnvironment& device)
    {
        auto screen = std::make_unique<EventDetail>(device.env(), eventId);
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        // A new screen keeps its attendees closed.
        Ui::click(*screen, "attendeesSwitch");
        Ui::settle();
        return screen;
    }

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    UiEnvironment partner { QUrl(TestBackend::require().url) };
    QUuid ownerId;
    QUuid partnerId;
    QString partnerName;
    QUuid eventId;
};

TEST_F(EventDetailRoad, APartnerFoundByNameJoinsEditsAndLeaves)
{
    {
        auto screen = open(owner);
        // Part of the name, but the part this run's account alone carries: the
        // server answers a name search with its first twenty matches, and
        // earlier runs against the same backend left their Pat Quills behind.
        Ui::typeInto(*screen, "inviteField", partnerName.sliced(4));
        Ui::click(*screen, "inviteSearchButton");
        const QString found = QStringLiteral("found_") + partnerName;
        // The row is made with the answer and shown on the next layout: it is clicked once it shows.
        ASSERT_TRUE(Ui::waitUntil([&] {
            const QWidget* row = screen->findChild<QWidget*>(found);
            return row && row->isVisible();
        })) << "the partner is found by name";
        Ui::click(*screen, found);
        ASSERT_TRUE(Ui::waitUntil([&] {
            const auto pending = runToEnd(partner.sync().invitations().fetchPendingEventInvites());
            return pending && pending->size() == 1;
        })) << "the invitation reaches the account found";
    }
    EXPECT_EQ(LiveBackend::queryDatabase(
                  QStringLiteral("SELECT coalesce(invitee_email, 'none') || ' ' || role FROM "
                                 "public.partner_invites WHERE item_id = '%1'")
                      .arg(eventId.toString(QUuid::WithoutBraces))),
        "none contributor")
        << "invited by account, in the role the menu starts with";

    const auto pending = runToEnd(partner.sync().invitations().fetchPendingEventInvites());
    ASSERT_TRUE(pending.ok());
    ASSERT_TRUE(
        runToEnd(partner.sync().invitations().acceptPartnerInvite(ItemKind::event, pending->first().inviteId))
            .ok());
    syncNow(partner);
    {
        auto screen = open(partner);
        auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
        ASSERT_TRUE(editor->isEnabled()) << "a contributor edits";
        EXPECT_FALSE(Ui::find<QWidget>(*screen, "inviteField")->isVisible()) << "only the owner invites";
        editor->selectAll();
        Ui::typeInto(*screen, "descriptionEditor", QStringLiteral("Budget and hiring"));
    }
    syncNow(partner);
    EXPECT_EQ(serverValue(QStringLiteral("description")), "Budget and hiring");
    EXPECT_EQ(serverValue(QStringLiteral("user_id")), ownerId.toString(QUuid::WithoutBraces))
        << "the event stays the owner's";

    {
        auto screen = open(partner);
        const QString leave = QStringLiteral("Leave ") + partnerName;
        ASSERT_TRUE(Ui::waitUntil([&] {
            return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList")).contains(partnerName)
                && PaintedListDriver::partNames(*screen, QStringLiteral("partnerList"), partnerName)
                       .contains(leave);
        }));
        PaintedListDriver::click(*screen, QStringLiteral("partnerList"), partnerName, leave);
        ASSERT_TRUE(Ui::waitUntil([&] {
            const auto links = runToEnd(owner.sync().partners().fetchPartners<ItemKind::event>(eventId));
            return links && links->isEmpty();
        }));
    }
    const auto feed = runToEnd(owner.sync().partners().fetchActivity<ItemKind::event>(eventId, 10));
    ASSERT_TRUE(feed.ok());
    ASSERT_FALSE(feed->isEmpty());
    EXPECT_EQ(feed->first().type, "partner_removed") << "the server records the leaving partner";
    EXPECT_EQ(feed->first().actorUserId, partnerId);
}

TEST_F(EventDetailRoad, AttendeesFoundByAddressAreInvitedInTheAppOthersByMailAndAnswerThemselves)
{
    const QString address
        = QStringLiteral("pat-%1@example.test").arg(partnerId.toString(QUuid::Id128).left(8));
    ASSERT_TRUE(runToEnd(partner.sync().people().addConnectionEmail(address)).ok());
    const auto attendeeRow = [this](const QString& name, const QString& column) {
        return LiveBackend::queryDatabase(
            QStringLiteral("SELECT coalesce(%1::text, 'none') FROM public.event_attendees "
                           "WHERE event_id = '%2' AND name = '%3'")
                .arg(column, eventId.toString(QUuid::WithoutBraces), name));
    };
    {
        auto screen = open(owner);
        const auto add = [&](const QString& name, const QString& email, const QString& phone) {
            Ui::typeInto(*screen, "attendeeName", name);
            Ui::typeInto(*screen, "attendeeEmail", email);
            Ui::typeInto(*screen, "attendeePhone", phone);
            Ui::click(*screen, "attendeeAdd");
        };
        add(QStringLiteral("Pat"), address.toUpper(), QStringLiteral("040 1"));
        add(QStringLiteral("Guest"), QStringLiteral("guest@example.test"), QStringLiteral("040 2"));
        add(QStringLiteral("Walk-in"), QString(), QString());
        ASSERT_TRUE(Ui::waitUntil([&] {
            const QStringList shown = PaintedListDriver::rowNames(*screen, QStringLiteral("attendeeList"));
            return shown.contains(u"Guest") && shown.contains(u"Pat");
        }));
        syncNow(owner);
        EXPECT_EQ(attendeeRow(QStringLiteral("Pat"), QStringLiteral("user_id")),
            partnerId.toString(QUuid::WithoutBraces))
            << "an address the person connected finds their account, in any letter case";
        EXPECT_EQ(attendeeRow(QStringLiteral("Guest"), QStringLiteral("user_id")), "none");
        EXPECT_EQ(attendeeRow(QStringLiteral("Guest"), QStringLiteral("phone")), "040 2")
            << "the form's other fields travel with a looked-up attendee";

        Ui::click(*screen, "attendeesInvite");
        const auto reply = [&](const char* name) {
            return PaintedListDriver::description(
                *screen, QStringLiteral("attendeeList"), QLatin1String(name));
        };
        ASSERT_TRUE(
            Ui::waitUntil([&] { return reply("Pat") == u"Invited" && reply("Guest") == u"Invited"; }, 10000))
            << "the account is invited in the app, the address by mail";
        EXPECT_EQ(reply("Walk-in"), "Pending") << "nobody to write to";
        LocalEvent* event = *owner.context().fetchUnique<LocalEvent>(eventId);
        EXPECT_TRUE(event->pending()) << "the replies it wrote go out with the event";
    }
    syncNow(owner);
    EXPECT_EQ(attendeeRow(QStringLiteral("Guest"), QStringLiteral("rsvp_status")), "invited");

    const auto invites = runToEnd(partner.sync().invitations().fetchPendingEventAttendeeInvitations());
    ASSERT_TRUE(invites.ok());
    ASSERT_EQ(invites->size(), 1);
    ASSERT_TRUE(runToEnd(
        partner.sync().invitations().acceptAttendeeInvitation(ItemKind::event, invites->first().inviteId))
                    .ok());
    syncNow(partner);
    QSignalSpy notSent(&partner.sync(), &SyncService::editNotSent);
    {
        auto screen = open(partner);
        const auto parts = [&](const char* name) {
            return PaintedListDriver::rowNames(*screen, QStringLiteral("attendeeList"))
                       .contains(QLatin1String(name))
                ? PaintedListDriver::partNames(*screen, QStringLiteral("attendeeList"), QLatin1String(name))
                : QStringList();
        };
        ASSERT_TRUE(Ui::waitUntil([&] { return parts("Pat").contains(u"Decline for Pat"); }));
        EXPECT_FALSE(parts("Guest").contains(u"Decline for Guest"))
            << "an attendee answers only on their own card";
        PaintedListDriver::click(*screen, "attendeeList", "Pat", "Decline for Pat");
        // The answer is the attendee's own row; the event is the owner's, and
        // a change of it the server refuses would wait here for good.
        EXPECT_FALSE((*partner.context().fetchUnique<LocalEvent>(eventId))->pending())
            << "answering changes nothing of the owner's event";
        Ui::settle();
    }
    syncNow(partner);
    EXPECT_EQ(attendeeRow(QStringLiteral("Pat"), QStringLiteral("rsvp_status")), "declined");
    // Declined, the event leaves this device with the reminder settings its
    // screen made here, which no push sends: nothing of the user's is lost.
    EXPECT_EQ(notSent.count(), 0) << notSent.value(0).value(0).toString().toStdString();
}

// A viewer who also attends answers on their own card while an edit of the
// owner's waits for them on the server, and in the other order: either way
// the owner's edit reaches them, and nothing of theirs waits to go up.
TEST_F(EventDetailRoad, AViewersAnswerNeverHoldsBackTheOwnersEdit)
{
    auto* pat = owner.context().create<LocalEventAttendee>(QUuid::createUuid(), eventId, partnerId,
        QStringLiteral("Pat"), QStringLiteral("pat@example.test"), std::nullopt, std::nullopt, std::nullopt);
    pat->setRsvpStatus(QStringLiteral("attending"));
    const QUuid patId = pat->localId();
    ASSERT_TRUE(owner.context().save().ok());
    syncNow(owner);
    LiveBackend::queryDatabase(
        QStringLiteral("INSERT INTO public.event_partners (event_id, user_id, role, "
                       "status) VALUES ('%1', '%2', 'viewer', 'active')")
            .arg(eventId.toString(QUuid::WithoutBraces), partnerId.toString(QUuid::WithoutBraces)));
    syncNow(partner);
    ASSERT_TRUE(*partner.context().fetchUnique<LocalEvent>(eventId)) << "the viewer holds the event";

    const struct
    {
        const char* name;
        bool ownerEditsFirst;
        const char* answer;
        const char* stored;
        const char* room;
    } orders[] = {
        { "the owner edits first", true, "Decline for Pat", "declined", "Room 9" },
        { "the viewer answers first", false, "Accept for Pat", "attending", "Room 12" },
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        const auto ownerEdits = [&] {
            LocalEvent* event = *owner.context().fetchUnique<LocalEvent>(eventId);
            event->setLocation(QString::fromLatin1(order.room));
            event->setUpdatedAt(Clock::now());
            event->setPending(true);
            ASSERT_TRUE(owner.context().save().ok());
            syncNow(owner);
        };
        const auto viewerAnswers = [&] {
            auto screen = open(partner);
            ASSERT_TRUE(Ui::waitUntil([&] {
                const QStringList shown
                    = PaintedListDriver::rowNames(*screen, QStringLiteral("attendeeList"));
                return shown.contains(u"Pat")
                    && PaintedListDriver::partNames(
                        *screen, QStringLiteral("attendeeList"), QStringLiteral("Pat"))
                           .contains(QLatin1String(order.answer));
            }));
            PaintedListDriver::click(*screen, "attendeeList", "Pat", order.answer);
            Ui::settle();
        };
        if (order.ownerEditsFirst) {
            ownerEdits();
            viewerAnswers();
        } else {
            viewerAnswers();
            syncNow(partner);
            ownerEdits();
        }
        syncNow(partner);

        LocalEvent* copy = *partner.context().fetchUnique<LocalEvent>(eventId);
        ASSERT_TRUE(copy) << "the partner link keeps it";
        EXPECT_EQ(copy->location(), QString::fromLatin1(order.room)) << "the owner's edit arrives";
        EXPECT_FALSE(copy->pending());
        const PushCensus unsent = runToEnd(partner.sync().unsentChanges());
        EXPECT_TRUE(unsent.isEmpty()) << unsent.description().toStdString();
        EXPECT_EQ(LiveBackend::queryDatabase(
                      QStringLiteral("SELECT rsvp_status FROM public.event_attendees WHERE id = '%1'")
                          .arg(patId.toString(QUuid::WithoutBraces)))
                      .trimmed(),
            QLatin1String(order.stored));
    }
}

TEST_F(EventDetailRoad, CancelFromTheToolbarCancelsTheEventForEveryone)
{
    auto screen = open(owner);
    QSignalSpy dismissed(screen.get(), &EventDetail::dismissRequested);
    // The window's toolbar asks the screen of the selected event to cancel it.
    Q_EMIT owner.notifications().cancelRequested(ItemRef { ItemKind::event, eventId });
    Ui::settle();
    auto* sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("  Chair is ill  "));
    Ui::click(*sheet, "cancelConfirm");
    ASSERT_TRUE(Ui::waitUntil([&] { return dismissed.count() == 1; }));
    EXPECT_NE(serverValue(QStringLiteral("cancelled_at")), "");
    LocalEvent* event = *owner.context().fetchUnique<LocalEvent>(eventId);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->lifecycleStatus(), "cancelled");
    EXPECT_TRUE(event->deletedAt()) << "the event leaves this device's lists at once";
}

// An attendee removed while the server cannot be told (its call refused, the
// device offline) stays removed: the next sync takes the server's row away
// too, and no sync brings it back, here or on the user's other device, also
// when the server's row carries an id of its own.
TEST(EventAttendeeRemovalRoad, ARemovalTheServerMissedReachesItWithTheNextSync)
{
    const struct
    {
        const char* name;
        LoopbackProxy::Mode whileRemoving;
        bool serverIdOfItsOwn;
    } cases[] = {
        { "the call refused", LoopbackProxy::Mode::Answer500, false },
        { "offline", LoopbackProxy::Mode::Refuse, false },
        { "the call refused, a server id of its own", LoopbackProxy::Mode::Answer500, true },
        { "offline, a server id of its own", LoopbackProxy::Mode::Refuse, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackProxy proxy { QUrl(TestBackend::require().url) };
        UiEnvironment desk { proxy.url() };
        UiEnvironment laptop { QUrl(TestBackend::require().url) };
        const QUuid userId = desk.signInNewAccount();
        laptop.signInAccountOf(desk);
        for (UiEnvironment* device : { &desk, &laptop })
            device->registry().add(std::make_shared<EventSyncDomain>());
        const auto syncNow = [](UiEnvironment& device) {
            ASSERT_TRUE(Ui::waitUntil([&] { return !device.sync().isSyncing(); }));
            runToEnd(device.sync().sync(SyncService::Force::Yes));
        };

        auto* event = desk.context().create<LocalEvent>(
            QUuid::createUuid(), QStringLiteral("Board meeting"), std::nullopt, std::nullopt, std::nullopt);
        event->setEventOwnerId(userId);
        event->setStartDate(Clock::now().addDays(3));
        const QUuid eventId = event->localId();
        auto* dee = desk.context().create<LocalEventAttendee>(QUuid::createUuid(), eventId, std::nullopt,
            QStringLiteral("Dee Park"), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        const QUuid serverId = c.serverIdOfItsOwn ? QUuid::createUuid() : dee->localId();
        dee->setServerId(serverId);
        ASSERT_TRUE(desk.context().save().ok());
        syncNow(desk);
        syncNow(laptop);
        const auto onServer = [&serverId] {
            return LiveBackend::queryDatabase(
                QStringLiteral("SELECT count(*) FROM public.event_attendees WHERE id = '%1'")
                    .arg(serverId.toString(QUuid::WithoutBraces)));
        };
        const auto attendeesOf = [&eventId](UiEnvironment& device) {
            return StoreRows::where<LocalEventAttendee>(
                device.context(), Predicate::equal(QStringLiteral("eventId"), QVariant::fromValue(eventId)))
                .size();
        };
        ASSERT_EQ(onServer(), "1");
        ASSERT_EQ(attendeesOf(desk), 1);
        ASSERT_EQ(attendeesOf(laptop), 1);

        auto screen = std::make_unique<EventDetail>(desk.env(), eventId);
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        Ui::click(*screen, "attendeesSwitch");
        Ui::settle();
        if (c.whileRemoving == LoopbackProxy::Mode::Refuse)
            proxy.setMode(LoopbackProxy::Mode::Refuse);
        else
            proxy.setRule([](const QByteArray& line) {
                return line.startsWith("DELETE /rest/v1/event_attendees") ? LoopbackProxy::Mode::Answer500
                                                                          : LoopbackProxy::Mode::Forward;
            });
        auto* section = screen->findChild<AttendeesSection*>();
        ASSERT_TRUE(section);
        const auto removeDee = [&] {
            PaintedListDriver::click(*screen, "attendeeList", "Dee Park", "Remove Dee Park");
            EXPECT_TRUE(Ui::waitUntil([&] { return Ui::find(*section, "sectionMessage")->isVisible(); }));
            return Ui::find<QLabel>(*section, "sectionMessage")->text();
        };
        if (!c.serverIdOfItsOwn) {
            EXPECT_EQ(removeDee(), "The attendee was removed here, but the server could not be told.");
            EXPECT_EQ(attendeesOf(desk), 0);
            EXPECT_EQ(onServer(), "1");
            if (c.whileRemoving == LoopbackProxy::Mode::Refuse)
                syncNow(desk); // still offline: nothing reaches the server, nothing is lost
            proxy.setMode(LoopbackProxy::Mode::Forward);
            proxy.setRule({});
            syncNow(desk);
        } else {
            // The push could not name that row: it stays until the server takes it.
            EXPECT_EQ(removeDee(), "The attendee could not be removed: the server could not be reached.");
            EXPECT_EQ(attendeesOf(desk), 1);
            EXPECT_EQ(onServer(), "1");
            proxy.setMode(LoopbackProxy::Mode::Forward);
            proxy.setRule({});
            PaintedListDriver::click(*screen, "attendeeList", "Dee Park", "Remove Dee Park");
            EXPECT_TRUE(Ui::waitUntil([&] { return attendeesOf(desk) == 0; }));
        }
        EXPECT_EQ(onServer(), "0") << "the server's row is gone";
        syncNow(desk);
        EXPECT_EQ(attendeesOf(desk), 0) << "no later sync brings it back";
        syncNow(laptop);
        EXPECT_EQ(attendeesOf(laptop), 0) << "the other device lets it go too";
        screen.reset();
    }
}

} // namespace
