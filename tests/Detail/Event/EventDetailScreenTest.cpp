#include "Detail/Support/MemoryPartners.h"
#include "Detail/Support/PaintedListDriver.h"
#include "Detail/Support/ShownSections.h"
#include "EventFixture.h"

#include "Support/ScreenChecks.h"
#include "Support/SilentServer.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Dated/DatedCancelSheet.h"
#include "Veyrune/Detail/Event/EventDetail.h"
#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/Sections/UnitAmountSheet.h"
#include "Veyrune/Detail/State/DateDraft.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/PaintedListView.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>

// The event screen driven like a user: what it shows, what a viewer may
// touch, and the Cancel sheet.
namespace {

class RecordingBrowser final : public UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// Whether the screen shows a "Cancel …" button of its own: cancelling is
// asked for from the window's toolbar, not from the screen's.
bool offersToCancel(const QWidget& screen)
{
    const QList<QAbstractButton*> buttons = screen.findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* button) {
        return button->isVisible() && button->text().startsWith(u"Cancel ");
    });
}

class EventDetailScreen : public UiTest
{
protected:
    void SetUp() override
    {
        ui.signInOffline(me);
        event = EventFixture::full(ui.context(), me);
    }

    // A new screen keeps its attendees closed; the user opens them from their card's switch.
    enum class Attendees { closed, opened };
    EventDetail& open(Attendees attendees = Attendees::opened)
    {
        auto browser = std::make_unique<RecordingBrowser>();
        opened = &browser->opened;
        screen = std::make_unique<EventDetail>(
            ui.env(), event->localId(), EventFixture::partners(), std::move(browser));
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        if (attendees == Attendees::opened) {
            Ui::click(*screen, "attendeesSwitch");
            Ui::settle();
        }
        return *screen;
    }

    DetailSection* section(const QString& name) const
    {
        for (DetailSection* card : screen->page().sections())
            if (card->key().name() == name)
                return card;
        return nullptr;
    }

    // The window's toolbar asks the screen of the event to cancel it.
    void askToCancel(const QUuid& eventId)
    {
        Q_EMIT ui.notifications().cancelRequested(ItemRef { ItemKind::event, eventId });
        Ui::settle();
    }

    void shareAs(const QString& role)
    {
        event->setIsShared(true);
        event->setPartnerRole(role);
        event->setEventOwnerId(QUuid::createUuid());
        event->setPending(false);
        ASSERT_TRUE(ui.context().save().ok());
    }

    const QUuid me = QUuid::createUuid();
    LocalEvent* event = nullptr;
    std::unique_ptr<EventDetail> screen;
    QList<QUrl>* opened = nullptr;
};

TEST_F(EventDetailScreen, ShowsTheEventsSectionsInOrderAndWritesNothing)
{
    const QDateTime changed = event->updatedAt();
    open();
    EXPECT_EQ(Ui::find<QLabel>(*screen, "eventTitle")->text(), "Team offsite");
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*screen, "descriptionEditor")->toPlainText(),
        "Planning day for the spring release, lunch included.");
    EXPECT_EQ(shownSectionNames(*screen),
        QStringList(
            { "Header", "Description", "Location", "StartDate", "TargetDate", "Attendees", "Contributors",
                "Repeats", "Notifications", "Categories", "Tags", "Steps", "Apps", "Shortcuts" }));
    EXPECT_FALSE(event->pending());
    EXPECT_EQ(event->updatedAt(), changed);
}

// The cards from the description to the notifications stand 12 apart in their own column, the blocks
// around them 16, and 100 lie under the last; a card switched off closes up at its column's spacing.
TEST_F(EventDetailScreen, TheEventsOwnCardsStand12ApartAndItsBlocks16)
{
    open();
    expectFirstCardsTogether(*screen);
    for (const char* card : { "Location", "Attendees" }) {
        SCOPED_TRACE(card);
        ui.defaults().set(QStringLiteral("profile.showEvent") + QLatin1String(card), false);
        Ui::settle();
        expectFirstCardsTogether(*screen);
    }
}

TEST_F(EventDetailScreen, TheHeaderCountsRepliesExactlyAndFollowsTheAttendeesCard)
{
    const auto figures = [this] {
        QStringList texts;
        for (int i = 0; i < 3; ++i)
            texts.append(Ui::find<QLabel>(*screen, QStringLiteral("headerFigure%1").arg(i))->text());
        return texts;
    };
    open();
    EXPECT_EQ(figures(), QStringList({ "5 invited", "1 RSVP", "1 Can't Attend" }))
        << "pending, invited and cant_attend count only as invited";
    EXPECT_TRUE(Ui::find<QLabel>(*screen, "eventCountdown")->text().startsWith("Starts in "));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("eventStatus"))->isVisible(), false)
        << "an event has no status chip";

    PaintedListDriver::click(*screen, "attendeeList", "Ben Ode", "Accept for Ben Ode");
    Ui::settle();
    EXPECT_EQ(figures(), QStringList({ "5 invited", "2 RSVPs", "0 Can't Attend" }));

    Ui::click(*screen, "attendeesSwitch");
    Ui::settle();
    EXPECT_EQ(figures(), QStringList({ "0 invited", "0 RSVPs", "0 Can't Attend" }));

    event->setStartDate(UiTest::now().addSecs(-60));
    event->setTargetDate(std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(Ui::find<QLabel>(*screen, "eventCountdown")->text(), "Event ended");
}

TEST_F(EventDetailScreen, EveryNewScreenOpensWithItsAttendeesClosedAndTheirCountsAtNought)
{
    for (int opening = 0; opening < 2; ++opening) {
        open(Attendees::closed);
        EXPECT_FALSE(Ui::find<QAbstractButton>(*screen, "attendeesSwitch")->isChecked());
        EXPECT_FALSE(Ui::find(*screen, "attendeeList")->isVisible());
        EXPECT_FALSE(Ui::find(*screen, "attendeeName")->isVisible()) << "the form is closed too";
        EXPECT_EQ(Ui::find<QLabel>(*screen, "headerFigure0")->text(), "0 invited")
            << "the header counts only what the card shows";

        Ui::click(*screen, "attendeesSwitch");
        Ui::settle();
        EXPECT_TRUE(Ui::find(*screen, "attendeeList")->isVisible());
        EXPECT_EQ(Ui::find<QLabel>(*screen, "headerFigure0")->text(), "5 invited");
        EXPECT_EQ(Ui::find<QLabel>(*screen, "attendeesCount")->text(), "Attendees (5)");
    }
}

TEST_F(EventDetailScreen, TheStartMovesHereAndASecondMoveMarksTheEventRescheduled)
{
    const std::optional<QDateTime> end = event->targetDate();
    open();
    Ui::click(*screen, "startDateButton");
    Ui::click(*screen, "startDateToday");
    Ui::settle();
    const QDateTime today = DateDraft::startOfToday();
    EXPECT_EQ(event->startDate(), today);
    EXPECT_EQ(event->originalStartDate(), today) << "the first start picked is the reference";
    EXPECT_NE(event->lifecycleStatus(), "rescheduled");
    EXPECT_EQ(event->targetDate(), end);
    EXPECT_TRUE(event->pending());

    Ui::click(*screen, "startDateButton");
    Ui::settle();
    EXPECT_FALSE(screen->findChild<Popover*>(QStringLiteral("startDatePrompt"))
        && Ui::find<Popover>(*screen, "startDatePrompt")->isVisible())
        << "an event's start is never locked";
    Ui::click(*screen, "startDateTomorrow");
    Ui::settle();
    EXPECT_EQ(event->startDate(), DateDraft::startOfTomorrow());
    EXPECT_EQ(event->originalStartDate(), today);
    EXPECT_EQ(event->lifecycleStatus(), "rescheduled") << "moved here, sent with the event's row";
}

TEST_F(EventDetailScreen, TheDateCardsShowAndSetTheTimeOfDayAndWordTheirDistance)
{
    open();
    const QDateTime start = *event->startDate();
    auto* chip = Ui::find<QToolButton>(*screen, "startDateButton");
    EXPECT_TRUE(chip->text().contains(DateSection::timeText(start.toLocalTime().time())))
        << chip->text().toStdString();
    EXPECT_FALSE(chip->text().contains(":00:")) << "hours and minutes, no seconds";
    EXPECT_EQ(Ui::find<QLabel>(*screen, "startDateCaption")->text(), "3 days") << "how far away the start is";

    Ui::click(*screen, "startDateButton");
    Ui::settle();
    // The hour typed into the time field, in the locale's clock.
    auto* time = Ui::find<QTimeEdit>(*screen, "startDateTime");
    EXPECT_EQ(
        time->displayFormat(), QLocale().timeFormat(QLocale::ShortFormat).remove(QStringLiteral(":ss")));
    time->setTime(QTime(14, start.toLocalTime().time().minute()));
    Ui::settle();
    EXPECT_EQ(event->startDate()->toLocalTime().time(), QTime(14, start.toLocalTime().time().minute()));
    EXPECT_EQ(event->startDate()->toLocalTime().date(), start.toLocalTime().date()) << "the day is kept";
    EXPECT_TRUE(Ui::find<Popover>(*screen, "Start Date")->isVisible())
        << "the time field leaves the popover open for the minutes";
    EXPECT_TRUE(event->pending());

    // An end before the start (today, with the start in three days) is kept as
    // set and worded as any end: the start of today has passed.
    QTest::keyClick(Ui::find<Popover>(*screen, "Start Date"), Qt::Key_Escape);
    Ui::click(*screen, "targetDateButton");
    Ui::click(*screen, "targetDateToday");
    Ui::settle();
    EXPECT_EQ(event->targetDate(), DateDraft::startOfToday());
    EXPECT_TRUE(Ui::find<Popover>(*screen, "End Date")->isVisible()) << "Today leaves the popover open";
    auto* end = Ui::find<QLabel>(*screen, "targetDateCaption");
    EXPECT_EQ(end->text(), "Today");
    const QColor red = SectionLook::named(QStringLiteral("red"));
    EXPECT_LT(std::abs(end->palette().color(QPalette::WindowText).hue() - red.hue()), 20);

    Ui::click(*screen, "startDateButton");
    Ui::click(*screen, "startDateToday");
    Ui::settle();
    EXPECT_EQ(end->text(), "Today") << "the start moved back to the end";
    EXPECT_LT(std::abs(end->palette().color(QPalette::WindowText).hue() - red.hue()), 20)
        << "an end at the start of today still has passed";
    auto* begun = Ui::find<QLabel>(*screen, "startDateCaption");
    EXPECT_EQ(begun->text(), "Today");
    EXPECT_GT(std::abs(begun->palette().color(QPalette::WindowText).hue() - red.hue()), 60)
        << "a start that has passed is no fault";
}

TEST_F(EventDetailScreen, AClickOnTheEmptyPageTurnsTheDescriptionsFocusLookOff)
{
    open();
    auto* editor = Ui::find<QPlainTextEdit>(*screen, "descriptionEditor");
    auto* glow = Ui::find<RotatingGlowView>(*screen, "descriptionGlow");
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    Ui::settle();
    ASSERT_TRUE(ui.env().theme.descriptionFocused());
    ASSERT_TRUE(glow->isActive());
    // Below the last card, where the page shows only its background.
    QWidget* page = Ui::find<QWidget>(*screen, "detailPageContent");
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() - 4));
    Ui::settle();
    EXPECT_FALSE(ui.env().theme.descriptionFocused());
    EXPECT_FALSE(glow->isActive());
    EXPECT_TRUE(editor->hasFocus()) << "the keyboard focus is not moved";
    QTest::keyClicks(editor, QStringLiteral("Still typing"));
    EXPECT_TRUE(editor->toPlainText().contains("Still typing"));
}

TEST_F(EventDetailScreen, ASwitchTurnedOffHidesItsCardOnEveryEventScreen)
{
    open();
    ui.env().defaults.set(QStringLiteral("profile.showEventRepeats"), false);
    Ui::settle();
    EXPECT_FALSE(shownSectionNames(*screen).contains("Repeats"));
    EXPECT_TRUE(shownSectionNames(*screen).contains("Categories"));
}

TEST_F(EventDetailScreen, TypingADescriptionIsStampedSavedAndPending)
{
    open();
    Ui::find<QPlainTextEdit>(*screen, "descriptionEditor")->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", QStringLiteral("Bring laptops."));
    EXPECT_FALSE(event->pending()) << "the typing waits for a pause";
    screen.reset(); // closing flushes the waiting write
    EXPECT_EQ(event->desc(), "Bring laptops.");
    EXPECT_TRUE(event->pending());
    EXPECT_EQ(event->updatedAt(), UiTest::now());
}

TEST_F(EventDetailScreen, DatesMovedElsewhereAreNotWrittenBackByTheOpenScreen)
{
    open();
    const QDateTime start = UiTest::now().addDays(9);
    event->setStartDate(start);
    event->setTargetDate(start.addSecs(7200));
    event->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(event->startDate(), start);
    EXPECT_EQ(event->targetDate(), start.addSecs(7200));
    EXPECT_FALSE(event->pending()) << "the loaded dates are not written back";
}

TEST_F(EventDetailScreen, ALocationIsStoredAsTypedAndOpensAsWhatItIs)
{
    open();
    auto* field = Ui::find<QLineEdit>(*screen, "locationField");
    field->selectAll();
    Ui::typeInto(*screen, "locationField", QStringLiteral("https://www.zoom.us/j/123?pwd=Ab9"));
    EXPECT_EQ(event->location(), "https://www.zoom.us/j/123?pwd=Ab9");
    EXPECT_TRUE(event->pending());
    auto* link = Ui::find<QToolButton>(*screen, "locationOpen");
    EXPECT_TRUE(link->text().contains("zoom.us"));
    Ui::click(*screen, "locationOpen");
    ASSERT_EQ(opened->size(), 1);
    EXPECT_EQ(opened->last(), QUrl("https://www.zoom.us/j/123?pwd=Ab9")) << "a meeting link opens unchanged";

    field->selectAll();
    Ui::typeInto(*screen, "locationField", QStringLiteral("Kai 12, Hamburg"));
    EXPECT_EQ(link->text(), "Get directions from current location");
    Ui::click(*screen, "locationOpen");
    EXPECT_EQ(opened->last().host(), "www.openstreetmap.org");

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    Ui::settle();
    EXPECT_EQ(event->location(), std::nullopt) << "an emptied field stores none";
    EXPECT_FALSE(link->isVisible());
}

TEST_F(EventDetailScreen, AnAttendeeAddedInTheFormAnswersOnTheirCard)
{
    open();
    Ui::typeInto(*screen, "attendeeName", QStringLiteral("Dee Park"));
    Ui::typeInto(*screen, "attendeePhone", QStringLiteral("040 123"));
    Ui::click(*screen, "attendeeAdd");
    Ui::settle();
    EXPECT_EQ(Ui::find<QLineEdit>(*screen, "attendeeName")->text(), "") << "the form empties";
    EXPECT_EQ(PaintedListDriver::description(*screen, "attendeeList", "Dee Park"), "Pending");
    EXPECT_TRUE(PaintedListDriver::partNames(*screen, "attendeeList", "Dee Park").contains("040 123"));
    EXPECT_EQ(Ui::find<QLabel>(*screen, "attendeesCount")->text(), "Attendees (6)") << "the fixture has five";
    PaintedListDriver::click(*screen, "attendeeList", "Dee Park", "Accept for Dee Park");
    Ui::settle();
    EXPECT_EQ(PaintedListDriver::description(*screen, "attendeeList", "Dee Park"), "Attending");
    EXPECT_EQ(PaintedListDriver::partNames(*screen, "attendeeList", "Dee Park"),
        QStringList({ "Dee Park", "Attending", "040 123", "Decline for Dee Park", "Reset for Dee Park",
            "Remove Dee Park" }))
        << "Accept gives way to Reset";
    EXPECT_TRUE(event->pending());
}

// The attendees are painted by one list: every reply and the removal must
// still be reachable by keys alone and by a screen reader, and a reply given
// must leave the keyboard where it was.
TEST_F(EventDetailScreen, TheAttendeeCardsWorkFromTheKeyboardAndTheAccessibilityBus)
{
    open();
    const auto stored = [this](const char* name) -> LocalEventAttendee* {
        const auto rows = StoreRows::where<LocalEventAttendee>(
            ui.context(), Predicate::equal(QStringLiteral("name"), QString::fromLatin1(name)));
        return rows.isEmpty() ? nullptr : rows.first();
    };
    auto* list = Ui::find<PaintedListView>(*screen, "attendeeList");
    const auto currentName = [list] { return list->currentIndex().data(Qt::DisplayRole).toString(); };
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    ASSERT_EQ(currentName(), "Ana Lima");
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(currentName(), "Ben Ode");
    QTest::keyClick(list, Qt::Key_Space);
    Ui::settle();
    EXPECT_EQ(stored("Ben Ode")->rsvpStatus(), "declined")
        << "Space presses nothing until a button is stepped on";

    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Space);
    Ui::settle();
    EXPECT_EQ(stored("Ben Ode")->rsvpStatus(), "attending") << "the first button is Accept";
    EXPECT_EQ(currentName(), "Ben Ode") << "the answered card stays current";
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Return);
    Ui::settle();
    EXPECT_EQ(stored("Ben Ode")->rsvpStatus(), "pending") << "Decline, then Reset";
    QTest::keyClick(list, Qt::Key_Delete);
    Ui::settle();
    EXPECT_FALSE(stored("Ben Ode"));
    EXPECT_EQ(PaintedListDriver::rowNames(*screen, "attendeeList"),
        QStringList({ "Ana Lima", "Cleo Ruiz", "Dev Rao", "Eli Moss" }));

    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->childCount(), 4);
    QAccessibleInterface* cleo = bus->child(1);
    EXPECT_EQ(cleo->role(), QAccessible::ListItem);
    EXPECT_EQ(cleo->text(QAccessible::Name), "Cleo Ruiz");
    EXPECT_EQ(cleo->text(QAccessible::Description), "Pending");
    QAccessibleInterface* decline = nullptr;
    for (int i = 0; i < cleo->childCount(); ++i)
        if (cleo->child(i)->text(QAccessible::Name) == u"Decline for Cleo Ruiz")
            decline = cleo->child(i);
    ASSERT_TRUE(decline);
    EXPECT_EQ(decline->role(), QAccessible::PushButton);
    ASSERT_TRUE(decline->actionInterface());
    decline->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Ui::settle();
    EXPECT_EQ(stored("Cleo Ruiz")->rsvpStatus(), "declined");
    EXPECT_EQ(cleo->text(QAccessible::Description), "Declined") << "the row reads the new reply";
}

// The cards' words are painted, so no label check sees them: the reply
// badges and buttons in their colours must still read in both schemes.
TEST_F(EventDetailScreen, TheAttendeeCardsColoursReadInBothSchemes)
{
    const auto note = StoreRows::where<LocalEventAttendee>(
        ui.context(), Predicate::equal(QStringLiteral("name"), QStringLiteral("Cleo Ruiz")));
    ASSERT_EQ(note.size(), 1);
    note.first()->setNote(QStringLiteral("Arrives late from the airport, keep a seat near the door and a "
                                         "plate of lunch aside, and tell the front desk to let her in."));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    screen->resize(860, 3420);
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        auto* list = Ui::find<PaintedListView>(*screen, "attendeeList");
        const QImage shown = Ui::render(*screen);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QRect card = list->visualRect(index);
            const QPoint inScreen = list->viewport()->mapTo(screen.get(), QPoint());
            const QColor ground = shown.pixelColor(inScreen + card.topLeft() + QPoint(6, 6));
            for (const PaintedRowDelegate::Part& part : list->partsOf(index)) {
                EXPECT_TRUE(card.contains(part.rect)) << part.name.toStdString() << " lies inside its card";
                EXPECT_GE(ScreenChecks::strongestContrast(shown, part.rect.translated(inScreen), ground), 4.5)
                    << part.name.toStdString() << (scheme == ColorScheme::Dark ? " dark" : " light");
            }
        }
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

TEST_F(EventDetailScreen, AnUntitledEventSaysSo)
{
    event->setTitle(QString());
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_EQ(screen->windowTitle(), "Untitled event");
}

TEST_F(EventDetailScreen, TheOwnerKeepsTheChecklistToContributors)
{
    open();
    auto* only = Ui::find<QAbstractButton>(*screen, "stepsContributorsOnly");
    EXPECT_TRUE(only->isEnabled());
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "stepsLocked")->isVisible());
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "stepsRestrictionNote")->isVisible());
    Ui::click(*screen, "stepsContributorsOnly");
    EXPECT_TRUE(event->checklistContributorsOnly());
    EXPECT_TRUE(event->pending());
    auto* note = Ui::find<QLabel>(*screen, "stepsRestrictionNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Only contributors can see and edit this checklist");
}

TEST_F(EventDetailScreen, ATickedStepSaysWhoTickedIt)
{
    ui.env().defaults.set(QStringLiteral("profile.displayName"), QStringLiteral("Ana Lima"));
    open();
    QStringList texts;
    for (const QLabel* label : section("Steps")->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("Event Checklist"));
    PaintedListDriver::click(*screen, "stepList", "Send the agenda", "Send the agenda");
    Ui::settle();
    LocalEventStep* step = event->steps()[1];
    ASSERT_TRUE(step->completed());
    EXPECT_EQ(step->completedByUserId(), me);
    EXPECT_EQ(step->completedByName(), "Ana Lima");
    EXPECT_EQ(step->completedAt(), UiTest::now());
    EXPECT_TRUE(PaintedListDriver::partNames(*screen, "stepList", "Send the agenda")
                    .contains("Completed by Ana Lima"));
    EXPECT_TRUE(PaintedListDriver::partNames(*screen, "stepList", "Book the room")
                    .contains("Completed by Maya Lindqvist"))
        << "a step ticked elsewhere names who ticked it there";

    PaintedListDriver::click(*screen, "stepList", "Send the agenda", "Send the agenda");
    Ui::settle();
    EXPECT_FALSE(step->completed());
    EXPECT_EQ(step->completedByName(), std::nullopt);
    EXPECT_EQ(step->completedAt(), std::nullopt);
    for (const QString& part : PaintedListDriver::partNames(*screen, "stepList", "Send the agenda"))
        EXPECT_FALSE(part.startsWith("Completed by")) << "unticked, it names nobody";
}

TEST_F(EventDetailScreen, AUnitDoneElsewhereChangesNothingAndAStepDoneElsewhereIsTicked)
{
    event->setTargetDurationValue(3);
    event->setTargetDurationUnit(QStringLiteral("custom"));
    event->setTargetDurationCustomUnit(QStringLiteral("laps"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    LocalEventStep* step = event->steps()[1];
    Q_EMIT ui.notifications().unitCompleted({ ItemKind::event, event->localId() });
    Ui::settle();
    EXPECT_EQ(screen->findChild<UnitAmountSheet*>(), nullptr) << "its own unit asks for nothing";
    EXPECT_FALSE(step->completed()) << "and its steps are not looked at";
    EXPECT_TRUE(ui.timers.loggedSessions().isEmpty());

    Q_EMIT ui.notifications().stepCompleted(step->localId());
    Ui::settle();
    EXPECT_TRUE(step->completed());
    EXPECT_TRUE(event->pending());
    EXPECT_EQ(step->updatedAt(), UiTest::now());
    EXPECT_EQ(step->completedByName(), std::nullopt) << "the notice knows nobody to name";

    LocalEventStep* doneElsewhere = event->steps()[0];
    const std::optional<QDateTime> doneAt = doneElsewhere->completedAt();
    Q_EMIT ui.notifications().stepCompleted(doneElsewhere->localId());
    Ui::settle();
    EXPECT_TRUE(doneElsewhere->completed());
    EXPECT_EQ(doneElsewhere->completedByName(), "Maya Lindqvist") << "who ticked it first stays recorded";
    EXPECT_EQ(doneElsewhere->completedAt(), doneAt);
}

TEST_F(EventDetailScreen, AChecklistKeptToContributorsIsHiddenFromOthers)
{
    event->setChecklistContributorsOnly(true);
    shareAs(QStringLiteral("Editor")); // no role this screen knows
    open();
    EXPECT_EQ(Ui::find<QLabel>(*screen, "stepsLocked")->text(),
        "This checklist is restricted to contributors only");
    EXPECT_TRUE(Ui::find<QWidget>(*screen, "stepsLockedMark")->isVisible());
    EXPECT_TRUE(Ui::find<QWidget>(*screen, "stepsLocked")->isVisible());
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "stepList")->isVisible());
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "stepsContributorsOnly")->isEnabled());

    event->setPartnerRole(QStringLiteral("contributor"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_TRUE(Ui::find<QWidget>(*screen, "stepList")->isVisible()) << "a contributor sees it";
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "stepsLocked")->isVisible());
}

// Nobody is signed in: the checklist is nobody's to see, and the card says it is
// kept to contributors only where the event is shared with that rule.
class SignedOutEventDetail : public EventDetailScreen
{
protected:
    void SetUp() override { event = EventFixture::full(ui.context(), me); }
};

TEST_F(SignedOutEventDetail, SaysTheChecklistIsLockedOnlyWhereAShareKeepsIt)
{
    struct Case
    {
        bool shared;
        bool contributorsOnly;
        bool locked;
    };
    for (const Case& rule : { Case { false, false, false }, Case { false, true, false },
             Case { true, false, false }, Case { true, true, true } }) {
        SCOPED_TRACE(testing::Message()
            << "shared " << rule.shared << ", contributors only " << rule.contributorsOnly);
        event->setIsShared(rule.shared);
        event->setChecklistContributorsOnly(rule.contributorsOnly);
        ASSERT_TRUE(ui.context().save().ok());
        open();
        EXPECT_FALSE(Ui::find<QWidget>(*screen, "stepList")->isVisible());
        EXPECT_EQ(Ui::find<QWidget>(*screen, "stepsLocked")->isVisible(), rule.locked);
        EXPECT_EQ(Ui::find<QWidget>(*screen, "stepsLockedMark")->isVisible(), rule.locked);
    }
}

// The repeat card's switch, on, is a quiet gray rather than the highlight.
TEST_F(EventDetailScreen, TheRepeatSwitchIsGrayWhenOn)
{
    open();
    auto* toggle = Ui::find<QAbstractButton>(*screen, "repeatsSwitch");
    ASSERT_TRUE(toggle->isChecked());
    const QImage face = toggle->grab().toImage();
    const qreal ratio = face.devicePixelRatio();
    // Left of the knob, which stands at the right end while on.
    const QColor track
        = face.pixelColor(QPointF(toggle->width() / 2.0 - 12, toggle->height() / 2.0).toPoint() * ratio);
    const QColor gray = SectionLook::named(QStringLiteral("gray"));
    EXPECT_NEAR(track.redF(), gray.redF(), 0.03);
    EXPECT_NEAR(track.greenF(), gray.greenF(), 0.03);
    EXPECT_NEAR(track.blueF(), gray.blueF(), 0.03);
}

TEST_F(EventDetailScreen, AViewerReadsButTouchesNothing)
{
    shareAs(QStringLiteral("viewer"));
    const auto rows = StoreRows::where<LocalEventAttendee>(
        ui.context(), Predicate::equal(QStringLiteral("name"), QStringLiteral("Dev Rao")));
    ASSERT_EQ(rows.size(), 1);
    LocalEventAttendee* mine = rows.first();
    mine->setUserId(me);
    event->setLocation(QStringLiteral("https://meet.example.test/standup"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    for (const char* name :
        { "Description", "StartDate", "TargetDate", "Repeats", "Categories", "Tags", "Apps", "Shortcuts" })
        EXPECT_FALSE(section(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "locationField")->isEnabled()) << "a viewer types no place";
    Ui::click(*screen, "locationOpen");
    ASSERT_EQ(opened->size(), 1) << "but opens the meeting link";
    EXPECT_EQ(opened->last(), QUrl("https://meet.example.test/standup"));
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "newStepTitle")->isVisible()) << "a viewer adds no step";
    EXPECT_EQ(PaintedListDriver::partNames(*screen, "stepList", "Send the agenda"),
        QStringList({ "Send the agenda, not done" }))
        << "reads the tick, with no date, delete or restore button";
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "attendeeName")->isVisible()) << "a viewer adds nobody";
    EXPECT_EQ(PaintedListDriver::partNames(*screen, "attendeeList", "Ana Lima"),
        QStringList({ "Ana Lima", "Attending", "ana@example.test" }))
        << "removes nobody, nor answers for anyone else";
    PaintedListDriver::click(*screen, "attendeeList", "Dev Rao", "Accept for Dev Rao");
    Ui::settle();
    EXPECT_EQ(mine->rsvpStatus(), "attending") << "but answers on their own card";
    EXPECT_TRUE(section("Contributors")->isEnabled());
    EXPECT_FALSE(offersToCancel(*screen));
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "inviteField")->isVisible()) << "only the owner invites";
}

TEST_F(EventDetailScreen, TheContributorsCardFollowsTheRole)
{
    shareAs(QStringLiteral("Viewer")); // no role this screen knows
    open();
    EXPECT_FALSE(shownSectionNames(*screen).contains("Contributors"));
    EXPECT_TRUE(shownSectionNames(*screen).contains("Repeats")) << "the other cards stay";

    event->setPartnerRole(std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_FALSE(shownSectionNames(*screen).contains("Contributors")) << "nor without a role";

    event->setPartnerRole(QStringLiteral("viewer"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_TRUE(shownSectionNames(*screen).contains("Contributors")) << "an event's viewer sees them";
    EXPECT_TRUE(Ui::waitUntil([&] {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList")).contains("Maya Lindqvist");
    })) << "and the card loads as it comes back";
}

// The partners are read again each time their card comes on, so a card
// switched on later shows the people added meanwhile, not those read at open.
TEST_F(EventDetailScreen, TheContributorsAreReadAgainWhenTheirCardComesOn)
{
    std::unique_ptr<PartnerService> partners = EventFixture::partners();
    const std::shared_ptr<bool> hold = static_cast<MemoryPartners*>(partners.get())->holdPartners;
    screen = std::make_unique<EventDetail>(
        ui.env(), event->localId(), std::move(partners), std::make_unique<RecordingBrowser>());
    screen->resize(860, 1400);
    Ui::show(*screen);
    ASSERT_TRUE(Ui::waitUntil([&] {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList")).contains("Maya Lindqvist");
    }));
    const QString key = QStringLiteral("profile.showEventContributors");
    ui.defaults().set(key, false);
    Ui::settle();
    *hold = true;
    ui.defaults().set(key, true);
    Ui::settle();
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("partnersLoading"))) << "the card asks again";
    *hold = false;
    EXPECT_TRUE(Ui::waitUntil([&] {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList")).contains("Maya Lindqvist");
    }));
}

TEST_F(EventDetailScreen, AnEditorEditsEverythingButTheOwnersRights)
{
    shareAs(QStringLiteral("editor"));
    open();
    EXPECT_TRUE(section("Description")->isEnabled());
    EXPECT_TRUE(section("Steps")->isEnabled());
    EXPECT_FALSE(offersToCancel(*screen));
    ASSERT_TRUE(Ui::waitUntil([&] {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("partnerList")).contains("Maya Lindqvist");
    }));
    EXPECT_EQ(
        PaintedListDriver::partNames(*screen, QStringLiteral("partnerList"), "Maya Lindqvist").constLast(),
        "Nudge Maya Lindqvist")
        << "only the owner removes partners";
}

TEST_F(EventDetailScreen, TheCancelSheetWaitsForAReasonAndCloseForgetsIt)
{
    open();
    EXPECT_FALSE(offersToCancel(*screen)) << "the screen's toolbar keeps to the title and the odyssey";
    askToCancel(QUuid::createUuid());
    EXPECT_FALSE(screen->findChild<DatedCancelSheet*>()) << "another event's cancelling is not this screen's";
    askToCancel(event->localId());
    auto* sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), "Cancel Event");
    auto* confirm = Ui::find<QPushButton>(*sheet, "cancelConfirm");
    EXPECT_FALSE(confirm->isEnabled());
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("   "));
    EXPECT_FALSE(confirm->isEnabled()) << "blanks are no reason";
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("Venue flooded"));
    EXPECT_TRUE(confirm->isEnabled());
    Ui::click(*sheet, "cancelClose");
    Ui::settle();
    EXPECT_EQ(screen->state().cancellation().reason(), "");
    EXPECT_FALSE(event->deletedAt());

    askToCancel(event->localId());
    sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("Venue flooded"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    Ui::settle();
    EXPECT_EQ(screen->state().cancellation().reason(), "") << "Escape is Close: the reason goes too";
}

// At the size it opens at, the whole sheet shows, its Cancel button
// included; only a smaller window scrolls.
TEST_F(EventDetailScreen, TheCancelSheetOpensTallEnoughForItsButton)
{
    open();
    askToCancel(event->localId());
    auto* sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    sheet->resize(sheet->sizeHint());
    Ui::settle();
    auto* scroll = Ui::find<QScrollArea>(*sheet, "cancelScroll");
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    sheet->resize(sheet->minimumSize());
    Ui::settle();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the smallest sheet scrolls its content";
}

// The warning sits on a faint orange patch with round corners, not in a
// grey box of the style's.
TEST_F(EventDetailScreen, TheCancelWarningIsAnOrangeNoticeWithRoundCorners)
{
    open();
    askToCancel(event->localId());
    auto* sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    auto* warning = Ui::find<QWidget>(*sheet, "cancelWarning");
    const QImage shown = sheet->grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    const auto at
        = [&](QPoint inWarning) { return shown.pixelColor(warning->mapTo(sheet, inWarning) * scale); };
    const QColor page = sheet->palette().color(QPalette::Window);
    const QColor patch = at(QPoint(warning->width() - 30, 8));
    EXPECT_NE(patch.name(), page.name());
    EXPECT_NEAR(patch.hsvHue(), QColor(255, 149, 0).hsvHue(), 12) << patch.name().toStdString();
    EXPECT_EQ(at(QPoint(1, 1)).name(), page.name()) << "the corner is round";
}

TEST_F(EventDetailScreen, AFailedCancellationStaysInTheSheetWithItsReason)
{
    open();
    askToCancel(event->localId());
    auto* sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("Venue flooded"));
    QSignalSpy dismissed(screen.get(), &EventDetail::dismissRequested);
    Ui::click(*sheet, "cancelConfirm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ui::find<QLabel>(*sheet, "cancelError")->isVisible(); }));
    EXPECT_EQ(
        Ui::find<QLabel>(*sheet, "cancelError")->text(), "The event could not be cancelled. Try again.");
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*sheet, "cancelReason")->toPlainText(), "Venue flooded");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_FALSE(event->deletedAt());
}

// While the server is asked, the sheet says so beside a running bar and
// stays open whatever the user presses; its answer ends the wait.
TEST(EventCancelUnderWay, TheSheetWaitsForTheServersAnswer)
{
    const PinnedClock clock(UiTest::now());
    SilentServer server;
    UiEnvironment ui(QUrl(server.url()));
    const QUuid me = QUuid::createUuid();
    ui.signInOffline(me);
    LocalEvent* event = EventFixture::full(ui.context(), me);
    EventDetail screen(
        ui.env(), event->localId(), EventFixture::partners(), std::make_unique<RecordingBrowser>());
    screen.resize(860, 1400);
    Ui::show(screen);
    Ui::settle();
    Q_EMIT ui.notifications().cancelRequested(ItemRef { ItemKind::event, event->localId() });
    Ui::settle();
    auto* sheet = screen.findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("Venue flooded"));
    const int before = server.waitingRequests();
    Ui::click(*sheet, "cancelConfirm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() > before; }));

    EXPECT_TRUE(screen.state().cancellation().isCancelling());
    EXPECT_EQ(Ui::find<QPushButton>(*sheet, "cancelConfirm")->text(), "Cancelling Event...");
    auto* busy = Ui::find<QWidget>(*sheet, "busyBesideWords");
    EXPECT_TRUE(busy->isVisible());
    auto* ring = qobject_cast<BusyRing*>(busy);
    ASSERT_TRUE(ring) << "a circular indicator stands beside the words, not a bar";
    EXPECT_EQ(ring->color(), ThemeColors::onFill()) << "tinted white";
    QTest::keyClick(sheet, Qt::Key_Escape);
    Ui::settle();
    EXPECT_TRUE(sheet->isVisible()) << "the sheet cannot be closed while the call runs";

    // The call may reach the server after a sync's requests do: every
    // request is refused until the sheet has its answer.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            while (server.waitingRequests() > 0)
                server.answerOne(R"({"message":"unavailable"})", 503);
            return Ui::find<QLabel>(*sheet, "cancelError")->isVisible();
        },
        60000));
    EXPECT_FALSE(screen.state().cancellation().isCancelling());
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*sheet, "cancelReason")->toPlainText(), "Venue flooded");
}

} // namespace

// The start's and the end's popovers draw their calendar and time field larger than
// their words, the time field most: they are what the popover is for. Both mark
// what is chosen in the theme's accent, and follow it when the theme changes.
TEST_F(EventDetailScreen, TheDatePopoversDrawTheirPickersLargerThanTheirWordsInTheThemesAccent)
{
    open();
    for (const QString& name : { QStringLiteral("startDate"), QStringLiteral("targetDate") }) {
        SCOPED_TRACE(name.toStdString());
        Ui::click(*screen, name + QStringLiteral("Button"));
        Ui::settle();
        const QWidget* today = Ui::find(*screen, name + QStringLiteral("Today"));
        const qreal words = today->font().pointSizeF();
        EXPECT_NEAR(
            Ui::find(*screen, name + QStringLiteral("Calendar"))->font().pointSizeF(), words * 1.15, 0.01);
        EXPECT_NEAR(Ui::find(*screen, name + QStringLiteral("Time"))->font().pointSizeF(), words * 1.3, 0.01);
        for (const VeyruneTheme theme : { VeyruneTheme::Ocean, VeyruneTheme::Forest }) {
            ui.theme().setTheme(theme, ThemeManager::Write::PublishOnly);
            const QColor accent = VeyruneThemes::accentColor(theme, today->palette());
            for (const QString& picker : { QStringLiteral("Calendar"), QStringLiteral("Time") }) {
                const QWidget* shown = Ui::find(*screen, name + picker);
                EXPECT_EQ(shown->palette().color(QPalette::Highlight), accent) << picker.toStdString();
                EXPECT_EQ(shown->palette().color(QPalette::HighlightedText), ThemeColors::inkOn(accent));
            }
        }
        QTest::keyClick(today->window(), Qt::Key_Escape);
        Ui::settle();
    }
}
