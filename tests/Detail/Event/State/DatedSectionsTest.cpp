#include "Support/CaseName.h"
#include "Support/RunToEnd.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Detail/State/LocationText.h"
#include "Veyrune/Detail/State/MeetingLink.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QUrlQuery>

// The location and attendees of events and appointments, over an event:
// what a location text is, the attendee list's orders, counts, the add form,
// replies by role and the contacts card. Nothing here reaches a server.
namespace {

struct LocationCase
{
    std::string name;
    QString text;
    LocationText::Kind kind;
    QString host;
};

class Location : public testing::TestWithParam<LocationCase>
{ };

TEST_P(Location, KindAndHost)
{
    const LocationCase& c = GetParam();
    EXPECT_EQ(LocationText::kindOf(c.text), c.kind);
    if (c.kind == LocationText::Kind::link) {
        EXPECT_EQ(LocationText::linkHost(c.text), c.host);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Location,
    testing::Values(LocationCase { "empty", QString(), LocationText::Kind::none, {} },
        LocationCase { "blanks", QStringLiteral(" \t "), LocationText::Kind::none, {} },
        LocationCase { "capital_scheme_after_spaces", QStringLiteral("  HTTPS://Meet.Example.org/abc"),
            LocationText::Kind::link, QStringLiteral("meet.example.org") },
        LocationCase { "meeting_with_password", QStringLiteral("https://www.zoom.us/j/123?pwd=Ab9"),
            LocationText::Kind::link, QStringLiteral("zoom.us") },
        LocationCase { "scheme_only_keeps_the_text", QStringLiteral("https://"), LocationText::Kind::link,
            QStringLiteral("https://") },
        LocationCase { "address", QStringLiteral("Harbour Hall, Kai 12"), LocationText::Kind::address, {} },
        LocationCase {
            "address_naming_a_site", QStringLiteral("www.example.org"), LocationText::Kind::address, {} }),
    CaseName());

TEST(MeetingLinks, OnlyTheNamedServicesNumberedLinksOpenInItsApplication)
{
    const MeetingService service { QStringLiteral("meet.example"), QStringLiteral("meetapp"),
        QStringLiteral("join.meet.example") };
    struct Case
    {
        const char* what;
        const char* link;
        const char* opens;
    };
    for (const Case& c : std::initializer_list<Case> {
             { "number and passcode: the number only", "https://www.meet.example/j/123456?pwd=Ab9",
                 "meetapp://join.meet.example/join?confno=123456" },
             { "a subdomain of the service", "  https://eu01.meet.example/j/77/extra#x",
                 "meetapp://join.meet.example/join?confno=77" },
             { "no number: as typed", "https://meet.example/my/room", "https://meet.example/my/room" },
             { "the host in other letters is not the service's", "https://MEET.example/j/123",
                 "https://meet.example/j/123" },
             { "another site with the same path", "https://other.test/j/123", "https://other.test/j/123" },
         })
        EXPECT_EQ(MeetingLink::target(QString::fromLatin1(c.link), service).toString(),
            QString::fromLatin1(c.opens))
            << c.what;

    EXPECT_EQ(MeetingLink::target(QStringLiteral("https://meet.example/j/123"), MeetingService {}).toString(),
        "https://meet.example/j/123")
        << "a build that names no service opens every link as typed";
}

TEST(LocationDirections, TheAddressIsTheDestinationAsTyped)
{
    const QUrl url = LocationText::directionsUrl(QStringLiteral("  Kai 12 & Co, Hamburg "));
    EXPECT_EQ(url.host(), "www.openstreetmap.org");
    EXPECT_EQ(
        QUrlQuery(url).queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded), "Kai 12 & Co, Hamburg");
}

class Attendees : public UiTest
{
protected:
    Attendees()
    {
        ui.signInOffline(me);
        event = ui.context().create<LocalEvent>(
            QUuid::createUuid(), QStringLiteral("Offsite"), std::nullopt, std::nullopt, std::nullopt);
        event->setEventOwnerId(me);
        event->setPending(false);
        EXPECT_TRUE(ui.context().save().ok());
    }

    LocalEventAttendee* attendee(const char* name, std::optional<QString> email, const char* reply,
        std::optional<QUuid> user = std::nullopt)
    {
        auto* row = ui.context().create<LocalEventAttendee>(QUuid::createUuid(), event->localId(), user,
            QString::fromUtf8(name), email, std::nullopt, std::nullopt, std::nullopt);
        row->setRsvpStatus(QString::fromLatin1(reply));
        row->setPending(false);
        return row;
    }

    EventDetailState& open()
    {
        event->setPending(false);
        EXPECT_TRUE(ui.context().save().ok());
        state = std::make_unique<EventDetailState>(ui.env(), event->localId());
        Ui::settle();
        return *state;
    }

    // An event's screen keeps its attendees closed until their switch opens them.
    DatedAttendees& openAttendees()
    {
        DatedAttendees& list = open().attendees();
        list.setEnabled(true);
        return list;
    }

    void shareAs(const QString& role)
    {
        event->setIsShared(true);
        event->setPartnerRole(role);
        event->setEventOwnerId(QUuid::createUuid());
    }

    static QStringList names(const QList<AttendeeCard>& cards)
    {
        QStringList list;
        for (const AttendeeCard& card : cards)
            list.append(card.name);
        return list;
    }

    const QUuid me = QUuid::createUuid();
    LocalEvent* event = nullptr;
    std::unique_ptr<EventDetailState> state;
};

TEST_F(Attendees, TheListOpensFromItsSwitchWithItsOrdersAndCounts)
{
    attendee("bob", QStringLiteral("zed@example.test"), "attending");
    attendee("Alice", std::nullopt, "declined");
    attendee("alice", QStringLiteral("amy@example.test"), "Attending");
    attendee("Cy", QStringLiteral("cy@example.test"), "attending");
    DatedAttendees& list = open().attendees();
    EXPECT_FALSE(list.isEnabled()) << "an event's switch starts off";
    EXPECT_TRUE(list.attendees().isEmpty());
    list.setEnabled(true);
    EXPECT_EQ(names(list.attendees()), QStringList({ "Alice", "alice", "bob", "Cy" }));
    list.setSort(DatedAttendees::Sort::email);
    EXPECT_EQ(names(list.attendees()), QStringList({ "Alice", "alice", "Cy", "bob" }))
        << "no address sorts first";
    EXPECT_EQ(list.attendingCount(), 2) << "a reply is compared as stored";
    EXPECT_EQ(list.declinedCount(), 1);
    list.setEnabled(false);
    EXPECT_TRUE(list.attendees().isEmpty());
    EXPECT_EQ(list.attendingCount(), 0);
    EXPECT_FALSE(event->pending()) << "showing writes nothing";
}

// Names compare by the characters they spell, whatever their composition:
// a decomposed "é" sorts where the composed one does, after "z", and a
// character past U+FFFF after every one below it.
TEST_F(Attendees, NamesSortByTheirComposedCharacters)
{
    const char* const sorted[] = { "fay", "e\u0301mile", "\uFF01 bang", "\U0001F600 smile" };
    for (const char* name : { sorted[3], sorted[1], sorted[0], sorted[2] })
        attendee(name, std::nullopt, "attending");
    QStringList expected;
    for (const char* name : sorted)
        expected.append(QString::fromUtf8(name));
    EXPECT_EQ(names(openAttendees().attendees()), expected);
}

TEST_F(Attendees, BadgesNameEveryReplyInAnyCase)
{
    using Badge = std::pair<QString, QString>;
    EXPECT_EQ(DatedAttendees::badge(QStringLiteral("ATTENDING")), Badge("Attending", "green"));
    EXPECT_EQ(DatedAttendees::badge(QStringLiteral("declined")), Badge("Declined", "red"));
    EXPECT_EQ(DatedAttendees::badge(QStringLiteral("invited")), Badge("Invited", "blue"));
    EXPECT_EQ(DatedAttendees::badge(QStringLiteral("cant_attend")), Badge("Can't Attend", "red"));
    EXPECT_EQ(DatedAttendees::badge(QStringLiteral("maybe")), Badge("Pending", "orange"));
}

TEST_F(Attendees, AddingTrimsTheNameKeepsTheRestAndStampsTheEvent)
{
    DatedAttendees& list = openAttendees();
    list.changeDraft([](AttendeeCard& card) {
        card.name = QStringLiteral(" \t ");
        card.phone = QStringLiteral(" 040 123 ");
    });
    EXPECT_FALSE(list.canAdd()) << "a blank name adds nobody";
    list.changeDraft([](AttendeeCard& card) { card.name = QStringLiteral("  Dee Park\t"); });
    EXPECT_TRUE(list.canAdd());
    runToEnd(list.add());
    const QList<AttendeeCard> cards = list.attendees();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].name, "Dee Park");
    EXPECT_EQ(cards[0].phone, " 040 123 ") << "other fields are kept as typed";
    EXPECT_EQ(cards[0].email, std::nullopt);
    EXPECT_EQ(cards[0].reply, "pending");
    EXPECT_EQ(list.draft().name, "") << "the form empties";
    EXPECT_TRUE(event->pending());
    EXPECT_EQ(event->updatedAt(), UiTest::now());
}

TEST_F(Attendees, AnAddressThatCannotBeLookedUpIsAddedWithoutAnAccountAndSaysSo)
{
    DatedAttendees& list = openAttendees();
    QStringList said;
    QObject::connect(&list, &DatedAttendees::message, [&](const QString& text) { said.append(text); });
    list.changeDraft([](AttendeeCard& card) {
        card.name = QStringLiteral("Flo");
        card.email = QStringLiteral(" flo@example.test ");
        card.note = QStringLiteral("vegetarian");
    });
    runToEnd(list.add());
    const QList<AttendeeCard> cards = list.attendees();
    ASSERT_EQ(cards.size(), 1) << "no server here: added all the same";
    EXPECT_EQ(cards[0].userId, std::nullopt);
    EXPECT_EQ(cards[0].email, "flo@example.test");
    EXPECT_EQ(cards[0].note, "vegetarian") << "the form's values travel with the lookup";
    EXPECT_EQ(said, QStringList { "flo@example.test could not be looked up; added without an account." });
}

TEST_F(Attendees, RepliesAreTheEditorsOrTheAttendeesOwn)
{
    LocalEventAttendee* mine = attendee("Me", QStringLiteral("me@example.test"), "invited", me);
    LocalEventAttendee* other
        = attendee("Other", QStringLiteral("o@example.test"), "invited", QUuid::createUuid());
    shareAs(QStringLiteral("viewer"));
    DatedAttendees& list = open().attendees();
    list.reply(other->localId(), QStringLiteral("declined"));
    EXPECT_EQ(other->rsvpStatus(), "invited") << "a viewer answers for nobody else";
    list.reply(mine->localId(), QStringLiteral("attending"));
    EXPECT_EQ(mine->rsvpStatus(), "attending");
    EXPECT_EQ(mine->respondedAt(), UiTest::now());
    EXPECT_TRUE(mine->pending());
    EXPECT_FALSE(event->pending()) << "the viewer's answer leaves the owner's event as it was";
    EXPECT_FALSE(list.canAdd()) << "a viewer adds nobody";

    LocalEventAttendee* guest = attendee("Guest", std::nullopt, "invited");
    (void)runToEnd(ui.backend().auth().signOut());
    Ui::settle();
    list.reply(guest->localId(), QStringLiteral("attending"));
    EXPECT_EQ(guest->rsvpStatus(), "invited") << "signed out, nobody is the attendee without an account";
}

// Whoever may edit the item changes it with an answer, as with every edit of
// its people; the item of one who only answers stays its owner's.
TEST_F(Attendees, AnAnswerMarksTheItemChangedOnlyForThoseWhoMayEditIt)
{
    const struct
    {
        const char* name;
        std::optional<QString> role;
        bool itemChanged;
    } cases[] = {
        { "the owner", std::nullopt, true },
        { "a contributor", QStringLiteral("contributor"), true },
        { "a viewer", QStringLiteral("viewer"), false },
    };
    for (const auto& c : cases) {
        LocalEventAttendee* mine = attendee("Me", QStringLiteral("me@example.test"), "invited", me);
        if (c.role)
            shareAs(*c.role);
        open().attendees().reply(mine->localId(), QStringLiteral("attending"));
        EXPECT_EQ(mine->rsvpStatus(), "attending") << c.name;
        EXPECT_EQ(event->pending(), c.itemChanged) << c.name;
    }
}

TEST_F(Attendees, TheContactsCardEscapesWhatVCardReserves)
{
    const QString card = DatedAttendees::vCard(
        { { QUuid(), std::nullopt, QStringLiteral("Park, Dee; Jr."), QStringLiteral("dee@example.test"),
            std::nullopt, QStringLiteral("Kai 12\nHamburg"), QStringLiteral("back\\slash") } });
    EXPECT_EQ(card,
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Park\\, Dee\\; Jr.\r\nEMAIL:dee@example.test\r\n"
        "ADR:;;Kai 12\\nHamburg;;;;\r\nNOTE:back\\\\slash\r\nEND:VCARD\r\n");
}

TEST_F(Attendees, AnEventsStepIsDeletedSoftlyByNameAndRestored)
{
    ui.env().defaults.set(QStringLiteral("profile.displayName"), QStringLiteral("Ann"));
    auto* done = ui.context().create<LocalEventStep>(
        QUuid::createUuid(), event->localId(), QStringLiteral("Agenda"), 1);
    auto* open = ui.context().create<LocalEventStep>(
        QUuid::createUuid(), event->localId(), QStringLiteral("Room"), 2);
    done->setCompleted(true);
    event->setSteps({ done, open });
    for (LocalEventStep* step : { done, open })
        step->setPending(false);
    StepListState& steps = this->open().steps();
    EXPECT_EQ(steps.progress().done, 1);
    EXPECT_EQ(steps.progress().total, 2);

    steps.requestDeletion(StepRef(done));
    steps.confirmDeletion();
    ASSERT_EQ(steps.sortedSteps().size(), 2) << "a deleted step stays listed";
    EXPECT_EQ(done->deletedAt(), UiTest::now());
    EXPECT_EQ(done->deletedByUserId(), me);
    EXPECT_EQ(done->deletedByName(), "Ann");
    EXPECT_TRUE(done->pending());
    EXPECT_TRUE(event->pending());
    EXPECT_EQ(steps.progress().done, 0) << "a deleted step leaves the progress";
    EXPECT_EQ(steps.progress().total, 1);
    steps.setCompleted(StepRef(done), false);
    EXPECT_TRUE(done->completed()) << "a deleted step keeps its completion";

    done->setPending(false);
    steps.restore(StepRef(done));
    EXPECT_EQ(done->deletedAt(), std::nullopt);
    EXPECT_EQ(done->deletedByUserId(), std::nullopt);
    EXPECT_EQ(done->deletedByName(), std::nullopt);
    EXPECT_TRUE(done->pending());
    EXPECT_EQ(steps.progress().done, 1);
    EXPECT_EQ(steps.progress().total, 2);
}

} // namespace
