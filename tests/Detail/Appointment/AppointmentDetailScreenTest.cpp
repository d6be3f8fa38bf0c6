#include "AppointmentFixture.h"
#include "Detail/Support/PaintedListDriver.h"
#include "Detail/Support/ShownSections.h"
#include "Detail/Support/StepListDriver.h"

#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Detail/Appointment/AppointmentRescheduleSheet.h"
#include "Veyrune/Detail/Appointment/State/AppointmentDetailState.h"
#include "Veyrune/Detail/Dated/DatedCancelSheet.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/FocusEntryRow.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/State/DateDraft.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/DetailIcons.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/FocusTextBox.h"
#include "Veyrune/Theme/PaintedListView.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

// The appointment screen driven like a user: its cards in the appointment's
// order under the appointment's switches, edits reaching the appointment's
// own records, and the Cancel sheet in the appointment's words.
namespace {

class NoBrowser final : public UrlOpener
{
public:
    bool open(const QUrl&) override { return true; }
};

class AppointmentDetailScreen : public UiTest
{
protected:
    void SetUp() override
    {
        ui.signInOffline(me);
        appointment = AppointmentFixture::full(ui.context(), me);
    }

    AppointmentDetail& open()
    {
        screen = std::make_unique<AppointmentDetail>(
            ui.env(), appointment->localId(), AppointmentFixture::partners(), std::make_unique<NoBrowser>());
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    // The locked start card's prompt, then its button.
    AppointmentRescheduleSheet* openRescheduleSheet()
    {
        Ui::click(*screen, "startDateButton");
        Ui::click(*screen, "startDateReschedule");
        Ui::settle();
        return screen->findChild<AppointmentRescheduleSheet*>();
    }

    QList<LocalAppointmentAttendee*> attendees()
    {
        return StoreRows::where<LocalAppointmentAttendee>(ui.context(),
            Predicate::equal(QStringLiteral("appointmentId"), QVariant::fromValue(appointment->localId())));
    }

    const QUuid me = QUuid::createUuid();
    LocalAppointment* appointment = nullptr;
    std::unique_ptr<AppointmentDetail> screen;
};

TEST_F(AppointmentDetailScreen, ShowsTheAppointmentsCardsInItsOrderAndWritesNothing)
{
    const QDateTime changed = appointment->updatedAt();
    open();
    EXPECT_EQ(Ui::find<QLabel>(*screen, "appointmentTitle")->text(), "Dentist check-up");
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*screen, "descriptionEditor")->toPlainText(),
        "Yearly check-up and cleaning. Bring the insurance card.");
    EXPECT_EQ(
        Ui::find<QLineEdit>(*screen, "locationField")->text(), "Praxis Dr. Weber, Lange Reihe 40, Hamburg");
    EXPECT_EQ(shownSectionNames(*screen),
        QStringList({ "Header", "Description", "StartDate", "TargetDate", "Location", "Attendees",
            "Contributors", "Repeats", "Notifications", "Categories", "Tags", "Steps", "Apps", "Shortcuts" }))
        << "the start and end come before the place, unlike an event's";
    EXPECT_EQ(Ui::find<QLabel>(*screen, "attendeesCount")->text(), "Attendees (3)");
    EXPECT_EQ(Ui::find<QLabel>(*screen, "appointmentStatus")->text(), "Confirmed") << "one attends";
    EXPECT_EQ(Ui::find<QLabel>(*screen, "headerFigure0")->text(), "3 expected");
    EXPECT_TRUE(Ui::find<QLabel>(*screen, "appointmentCountdown")->text().startsWith("Starts in "));
    EXPECT_FALSE(Ui::find(*screen, "openApps")->isVisible())
        << "the toolbar holds the title and odyssey only";
    EXPECT_FALSE(appointment->pending());
    EXPECT_EQ(appointment->updatedAt(), changed);
}

// The countdown's calendar symbol is as big as the countdown's caption and drawn in the words' own
// colour, in either scheme.
// The appointment's description box is clear at rest and darkens with the
// focus even with the in-focus effects off; with them on a halo joins it.
TEST_F(AppointmentDetailScreen, TheDescriptionBoxIsClearUntilFocused)
{
    expectDescriptionClearUntilFocused(ui, [this]() -> DetailScreenHost& { return open(); });
}

TEST_F(AppointmentDetailScreen, TheCountdownsSymbolIsACaptionInTheTextColour)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        open();
        const auto* words = Ui::find<QLabel>(*screen, "appointmentCountdown");
        const auto* symbol = Ui::find<QLabel>(*screen, "appointmentCountdownSymbol");
        const int side = words->fontMetrics().height();
        EXPECT_EQ(symbol->pixmap().deviceIndependentSize().toSize(), QSize(side, side));
        EXPECT_EQ(symbol->pixmap().toImage(),
            Symbols::pixmap(QStringLiteral("calendar"), QSize(side, side),
                symbol->palette().color(QPalette::WindowText), symbol->devicePixelRatioF())
                .toImage());
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

// The cards from the description to the reminder stand 12 apart in their own column, the blocks around
// them 16, and 100 lie under the last.
TEST_F(AppointmentDetailScreen, TheAppointmentsOwnCardsStand12ApartAndItsBlocks16)
{
    open();
    expectFirstCardsTogether(*screen);
    ui.defaults().set(QStringLiteral("profile.showAppointmentContributors"), false);
    Ui::settle();
    expectFirstCardsTogether(*screen);
}

// An attendee's card lies on a surface of its own (a faint wash inside a faint edge, not the bare
// section), and its badge stands centred against the name and the lines under it, with or without them.
TEST_F(AppointmentDetailScreen, AnAttendeesCardHasItsOwnSurfaceAndItsBadgeCentredOnItsName)
{
    open();
    auto* list = Ui::find<PaintedListView>(*screen, "attendeeList");
    struct Case
    {
        const char* name;
        const char* badge;
        const char* line; // under the name; none for none
    };
    for (const Case& guest : { Case { "Dr. Anja Weber", "Attending", "praxis@example.test" },
             Case { "Tom Berger", "Pending", nullptr } }) {
        SCOPED_TRACE(guest.name);
        const QModelIndex index = PaintedListDriver::row(*screen, "attendeeList", guest.name);
        QRect name;
        QRect badge;
        QRect line;
        for (const PaintedRowDelegate::Part& part : list->partsOf(index)) {
            if (part.name == QLatin1StringView(guest.name))
                name = part.rect;
            else if (part.name == QLatin1StringView(guest.badge))
                badge = part.rect;
            else if (guest.line && part.name == QLatin1StringView(guest.line))
                line = part.rect;
        }
        ASSERT_FALSE(name.isEmpty());
        ASSERT_FALSE(badge.isEmpty());
        const QRect block = guest.line ? name.united(line) : name;
        EXPECT_NEAR(badge.center().y(), block.center().y(), 1);
    }
    // The first card has a gap under it, where the section shows.
    const QRect first = list->visualRect(PaintedListDriver::row(*screen, "attendeeList", "Dr. Anja Weber"));
    const QColor inside = Ui::pixel(*list->viewport(), QPoint(first.left() + 4, first.top() + 20));
    const QColor outside = Ui::pixel(*list->viewport(), QPoint(first.left() + 4, first.bottom() - 3));
    EXPECT_NE(inside, outside) << "the card's surface shows on the section";
    EXPECT_LT(ReadableColor::contrast(inside, outside), 1.3) << "and stays faint";
}

// A step's "Edit due date" symbol is drawn in the primary ink, not the bin's quieter one; its editor
// stands 22 from the popover's sides and 12 from its top and bottom (the popover adding nothing), its
// rows 34 apart.
TEST_F(AppointmentDetailScreen, TheStepsDueDateEditorHasItsRoomAndItsSymbolThePrimaryInk)
{
    open();
    auto* list = Ui::find<PaintedListView>(*screen, "stepList");
    const QModelIndex step = StepListDriver::row(*screen, "Brush before leaving");
    QRect symbol;
    for (const PaintedMark& mark : list->marksOf(step))
        if (mark.name == u"Edit due date")
            symbol = mark.rect;
    ASSERT_FALSE(symbol.isEmpty());
    const QImage drawn = Ui::render(*list->viewport());
    int darkest = 255;
    for (int y = symbol.top(); y <= symbol.bottom(); ++y)
        for (int x = symbol.left(); x <= symbol.right(); ++x)
            darkest = std::min(darkest, drawn.pixelColor(x, y).lightness());
    EXPECT_LT(darkest, DetailIcons::secondaryInk().lightness() - 40) << "the symbol's ink is the words'";

    StepListDriver::click(*screen, "Brush before leaving", StepRowDelegate::Part::dueDate);
    auto* editor = Ui::find(*screen, "stepDueDateEditor");
    ASSERT_TRUE(Ui::waitUntil([&] { return editor->isVisible(); }));
    EXPECT_EQ(editor->layout()->contentsMargins(), QMargins(22, 12, 22, 12));
    EXPECT_EQ(editor->layout()->spacing(), 34);
    EXPECT_EQ(editor->parentWidget()->layout()->contentsMargins(), QMargins()) << "the popover adds none";
}

TEST_F(AppointmentDetailScreen, OnlyTheAppointmentsOwnSwitchesHideItsCards)
{
    struct Case
    {
        const char* key;
        const char* hidden; // nullptr: every card stays
    };
    for (const Case& c : { Case { "profile.showAppointmentLocation", "Location" },
             Case { "profile.showAppointmentSteps", "Steps" }, Case { "profile.showEventAttendees", nullptr },
             Case { "profile.showGoalTags", nullptr } }) {
        open();
        const qsizetype before = shownSectionNames(*screen).size();
        ui.env().defaults.set(QString::fromLatin1(c.key), false);
        Ui::settle();
        if (c.hidden) {
            EXPECT_FALSE(shownSectionNames(*screen).contains(QString::fromLatin1(c.hidden))) << c.key;
            EXPECT_EQ(shownSectionNames(*screen).size(), before - 1) << c.key;
        } else {
            EXPECT_EQ(shownSectionNames(*screen).size(), before) << c.key;
        }
        ui.env().defaults.set(QString::fromLatin1(c.key), true);
        screen.reset();
    }
}

TEST_F(AppointmentDetailScreen, EditedCardsAreStoredOnTheAppointment)
{
    open();
    Ui::find<QPlainTextEdit>(*screen, "descriptionEditor")->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", QStringLiteral("Cleaning only this time."));
    Ui::find<QLineEdit>(*screen, "locationField")->selectAll();
    Ui::typeInto(*screen, "locationField", QStringLiteral("https://meet.example.test/dentist"));
    EXPECT_EQ(appointment->location(), "https://meet.example.test/dentist");

    Ui::typeInto(*screen, "attendeeName", QStringLiteral("Mia Kranz"));
    Ui::typeInto(*screen, "attendeeEmail", QStringLiteral("mia@example.test"));
    Ui::click(*screen, "attendeeAdd");
    // An attendee with an address is first looked up among the user's connections,
    // which answers (here: fails to reach a server) in its own time.
    const auto* count = Ui::find<QLabel>(*screen, "attendeesCount");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count->text() == "Attendees (4)"; }))
        << count->text().toStdString();

    screen.reset(); // closing flushes the waiting description
    EXPECT_EQ(appointment->desc(), "Cleaning only this time.");
    EXPECT_TRUE(appointment->pending());
    EXPECT_EQ(appointment->updatedAt(), UiTest::now());
    const QList<LocalAppointmentAttendee*> rows = attendees();
    ASSERT_EQ(rows.size(), 4);
    const auto added = std::find_if(
        rows.begin(), rows.end(), [](LocalAppointmentAttendee* row) { return row->name() == "Mia Kranz"; });
    ASSERT_NE(added, rows.end());
    EXPECT_EQ((*added)->email(), "mia@example.test");
    EXPECT_EQ((*added)->rsvpStatus(), "pending");
    EXPECT_TRUE((*added)->pending());
}

TEST_F(AppointmentDetailScreen, TheStatusAndCountdownFollowTheRepliesAndTheStart)
{
    appointment->setStartDate(UiTest::now().addSecs(90));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_EQ(Ui::find<QLabel>(*screen, "appointmentCountdown")->text(), "Starts in 0 hours, 1 minute");
    auto* badge = Ui::find<QLabel>(*screen, "appointmentStatus");
    PaintedListDriver::click(*screen, "attendeeList", "Dr. Anja Weber", "Decline for Dr. Anja Weber");
    Ui::settle();
    EXPECT_EQ(badge->text(), "Scheduled") << "Tom Berger has not answered";
    PaintedListDriver::click(*screen, "attendeeList", "Tom Berger", "Decline for Tom Berger");
    Ui::settle();
    EXPECT_EQ(badge->text(), "Reschedule Needed") << "nobody can come";
    EXPECT_EQ(badge->accessibleName(), "Status: Reschedule Needed");

    appointment->setOriginalStartDate(appointment->startDate()->addSecs(-3600));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(badge->text(), "Rescheduled");

    appointment->setLifecycleStatus(QStringLiteral("cancelled"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(badge->text(), "Cancelled");

    appointment->setStartDate(UiTest::now().addSecs(-60));
    appointment->setTargetDate(std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(Ui::find<QLabel>(*screen, "appointmentCountdown")->text(), " Appointment ended");
}

TEST_F(AppointmentDetailScreen, AStartMovedElsewhereSurvivesTheOpenScreenAndItsEdits)
{
    open();
    const QDateTime moved = UiTest::now().addDays(5);
    appointment->setStartDate(moved);
    appointment->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(appointment->startDate(), moved);
    EXPECT_FALSE(appointment->pending()) << "the loaded start is not written back";
    EXPECT_EQ(Ui::find<QLabel>(*screen, "appointmentCountdown")->text(), "Starts in 5 days");

    Ui::find<QPlainTextEdit>(*screen, "descriptionEditor")->selectAll();
    Ui::typeInto(*screen, "descriptionEditor", QStringLiteral("Cleaning only this time."));
    screen.reset(); // closing flushes the waiting description
    EXPECT_EQ(appointment->desc(), "Cleaning only this time.");
    EXPECT_EQ(appointment->startDate(), moved);
}

TEST_F(AppointmentDetailScreen, CancellingSpeaksOfTheAppointmentAndAFailureKeepsTheSheet)
{
    open();
    // The window's toolbar asks the screen of the selected appointment to cancel it.
    Q_EMIT ui.notifications().cancelRequested(ItemRef { ItemKind::appointment, appointment->localId() });
    Ui::settle();
    auto* sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), "Cancel Appointment");
    // The reason's edge takes the theme's colour as soon as anything is typed,
    // blanks included, while Cancel waits for words.
    auto* edge = Ui::find<CardFrame>(*sheet, "cancelReasonEdge");
    const QColor untyped = edge->edgeColor();
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("   "));
    EXPECT_NE(edge->edgeColor(), untyped);
    EXPECT_FALSE(Ui::find<QPushButton>(*sheet, "cancelConfirm")->isEnabled());
    Ui::find<QPlainTextEdit>(*sheet, "cancelReason")->clear();
    EXPECT_EQ(edge->edgeColor(), untyped);
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("The practice is closed"));
    QSignalSpy dismissed(screen.get(), &DatedDetail::dismissRequested);
    Ui::click(*sheet, "cancelConfirm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ui::find<QLabel>(*sheet, "cancelError")->isVisible(); }));
    EXPECT_EQ(Ui::find<QLabel>(*sheet, "cancelError")->text(),
        "The appointment could not be cancelled. Try again.");
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_FALSE(appointment->deletedAt());
}

// The Cancel sheet's warning: its heading in the headline's size, what
// cancelling does a size under the body's, the three consequences 12 apart,
// all on orange faint at a tenth over the page.
TEST_F(AppointmentDetailScreen, TheCancelWarningKeepsItsSizesAndSpacing)
{
    open();
    Q_EMIT ui.notifications().cancelRequested(ItemRef { ItemKind::appointment, appointment->localId() });
    Ui::settle();
    auto* sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    const auto labelWith = [&](const char* text) {
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(text))
                return label;
        ADD_FAILURE() << "no " << text;
        return new QLabel(sheet);
    };
    const qreal body = sheet->font().pointSizeF();
    EXPECT_EQ(labelWith("Warning")->font(), TextStyle::font(TextStyle::Size::Headline, sheet->font()));
    EXPECT_EQ(labelWith("Reason for Cancellation")->font(),
        TextStyle::font(TextStyle::Size::Headline, sheet->font()));
    const char* consequences[] = { "Remove the appointment from all attendees' calendars",
        "Send email notifications to all invited attendees", "Show an in-app notification to all attendees" };
    EXPECT_LT(labelWith("This action cannot be undone and will:")->font().pointSizeF(), body);
    for (const char* text : consequences)
        EXPECT_LT(labelWith(text)->font().pointSizeF(), body) << text;
    const auto rowOf = [&](const char* text) {
        QWidget* row = labelWith(text)->parentWidget();
        return row->mapTo(sheet, QPoint());
    };
    const auto bottomOf = [&](const char* text) {
        QWidget* row = labelWith(text)->parentWidget();
        return row->mapTo(sheet, QPoint(0, row->height()));
    };
    EXPECT_EQ(rowOf(consequences[1]).y() - bottomOf(consequences[0]).y(), 12);
    EXPECT_EQ(rowOf(consequences[2]).y() - bottomOf(consequences[1]).y(), 12);

    auto* warning = Ui::find<CardFrame>(*sheet, "cancelWarning");
    const QColor expected = ReadableColor::blend(
        sheet->palette().color(QPalette::Window), SectionLook::named(QStringLiteral("orange")), 0.1);
    EXPECT_EQ(warning->fill().name(), expected.name());
}

// The invitation row is clear until its field takes the focus, then eases (not jumps) to black at the
// theme's focus opacity; in the light scheme, where black would bury the words, to a deeper wash of the
// words' colour. Its words stand 16 in and 8 from the capsule's top and bottom.
TEST_F(AppointmentDetailScreen, TheInvitationRowIsClearUntilItsFieldHasTheFocus)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    const struct
    {
        const char* field;
        int across;
    } rows[] = { { "inviteField", 16 } };
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        open();
        for (const auto& row : rows) {
            SCOPED_TRACE(row.field);
            auto* field = Ui::find<QLineEdit>(*screen, row.field);
            EXPECT_EQ(field->textMargins(), QMargins(row.across, 8, row.across, 8));
            const auto* entry = qobject_cast<FocusEntryRow*>(field->parentWidget());
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->fill().alpha(), 0) << "clear at rest";
            const double opacity = ui.theme().focusBackgroundOpacity();
            const QColor focused = scheme == ColorScheme::Dark
                ? SectionLook::focusBackdrop(opacity)
                : SectionLook::textTinted(*entry, 0.06 + 0.08 * opacity);
            field->setFocus();
            EXPECT_EQ(entry->fill().alpha(), 0) << "the fill eases in from clear";
            EXPECT_TRUE(Ui::waitUntil([&] { return entry->fill() == focused; }))
                << entry->fill().name(QColor::HexArgb).toStdString();
            Ui::find(*screen, "descriptionEditor")->setFocus();
            EXPECT_TRUE(Ui::waitUntil([&] { return entry->fill().alpha() == 0; })) << "and back out";
        }
        // Invite keeps its button's room round its words and stands 3 from the capsule's end.
        auto* invite = Ui::find<FocusAwareButton>(*screen, "inviteButton");
        EXPECT_EQ(invite->sizeHint().height(), invite->fontMetrics().height() + 16);
        EXPECT_EQ(invite->parentWidget()->width() - invite->geometry().right() - 1, 3);
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

// The people found stand 12 from the popover's edges and 8 apart, in a popover 260 wide.
TEST_F(AppointmentDetailScreen, ThePeopleFoundStandTwelveFromThePopoversEdges)
{
    open();
    ASSERT_NE(searchedPerson(*screen, "berg", QStringLiteral("Jonas Berg")), nullptr);
    auto* popover = Ui::find<Popover>(*screen, "People found");
    EXPECT_GE(popover->minimumHeight(), 100);
    expectPeopleFoundRoom(*popover, QMargins(12, 12, 12, 12));
}

// The colour popover of a new category stands its swatches 12 from its top, Clear 16 from its bottom and
// both 22 from its sides, 12 apart, and is at least 240 wide.
TEST_F(AppointmentDetailScreen, TheNewCategorysColourPopoverStandsItsSwatchesApart)
{
    open();
    expectCategoryColoursRoom(*screen, QMargins(22, 12, 22, 16));
}

// A person found by name shows the address under the name, smaller and
// quieter; without a picture the person figure stands in its place.
TEST_F(AppointmentDetailScreen, AFoundPersonShowsTheAddressUnderTheNameAndAFigureForNoPicture)
{
    open();
    auto* found = searchedPerson(*screen, "berg", QStringLiteral("Jonas Berg"));
    ASSERT_NE(found, nullptr);
    auto* name = Ui::find<QLabel>(*found, "foundName_Jonas Berg");
    auto* address = Ui::find<QLabel>(*found, "foundAddress_Jonas Berg");
    EXPECT_EQ(name->text(), "Jonas Berg");
    EXPECT_EQ(address->text(), "jonas@example.test");
    EXPECT_EQ(address->font(), TextStyle::font(TextStyle::Size::Caption, name->font()));
    EXPECT_EQ(address->palette().color(QPalette::WindowText),
        TextStyle::color(TextStyle::Color::Secondary, name->palette()));
    EXPECT_EQ(address->mapTo(found, QPoint()).y() - name->mapTo(found, QPoint(0, name->height())).y(), 2);

    auto* avatar = Ui::find<CachedProfilePictureView>(*found, "avatar_Jonas Berg");
    EXPECT_EQ(avatar->loader().pixels(), 100) << "a picture is asked for at 100 by 100";
    QImage shown(avatar->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    avatar->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage figure(avatar->size(), QImage::Format_ARGB32_Premultiplied);
    figure.fill(Qt::transparent);
    {
        QPainter painter(&figure);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        Symbols::paint(painter, QRectF(QPointF(), QSizeF(avatar->size())), QStringLiteral("person.fill"),
            avatar->palette().color(QPalette::WindowText));
    }
    EXPECT_EQ(shown, figure) << "the person.fill symbol in the text colour";
}

TEST_F(AppointmentDetailScreen, AViewerOfASharedAppointmentNeitherEditsNorCancels)
{
    appointment->setIsShared(true);
    appointment->setPartnerRole(QStringLiteral("viewer"));
    appointment->setAppointmentOwnerId(QUuid::createUuid());
    ASSERT_TRUE(ui.context().save().ok());
    open();
    for (const char* name : { "Description", "StartDate" }) {
        const auto sections = screen->page().sections();
        const auto card = std::find_if(sections.begin(), sections.end(),
            [name](DetailSection* s) { return s->key().name() == QLatin1String(name); });
        ASSERT_NE(card, sections.end()) << name;
        EXPECT_FALSE((*card)->isEnabled()) << name;
    }
    EXPECT_FALSE(Ui::find<QWidget>(*screen, "locationField")->isEnabled())
        << "the place is the owner's to change";
    const QList<QAbstractButton*> buttons = screen->findChildren<QAbstractButton*>();
    EXPECT_FALSE(std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* button) {
        return button->isVisible() && button->text() == u"Cancel Appointment";
    })) << "cancelling is asked for from the window's toolbar";
    EXPECT_TRUE(shownSectionNames(*screen).contains("Contributors")) << "a viewer sees who else takes part";
    EXPECT_TRUE(shownSectionNames(*screen).contains("Attendees"));

    appointment->setPartnerRole(QStringLiteral("Viewer"));
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_FALSE(shownSectionNames(*screen).contains("Contributors")) << "a role it does not know sees none";
}

TEST_F(AppointmentDetailScreen, AUnitDoneElsewhereChangesNothingAndAStepDoneElsewhereIsTicked)
{
    appointment->setTargetDurationValue(1);
    appointment->setTargetDurationUnit(QStringLiteral("hours"));
    appointment->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    const QList<LocalAppointmentStep*> steps = appointment->steps();
    const auto undone = std::find_if(
        steps.begin(), steps.end(), [](const LocalAppointmentStep* step) { return !step->completed(); });
    ASSERT_NE(undone, steps.end());
    LocalAppointmentStep* step = *undone;
    Q_EMIT ui.notifications().unitCompleted({ ItemKind::appointment, appointment->localId() });
    Ui::settle();
    EXPECT_TRUE(ui.timers.loggedSessions().isEmpty()) << "its own unit logs nothing";
    EXPECT_FALSE(step->completed());
    EXPECT_FALSE(appointment->pending()) << "and nothing in the store changes";

    Q_EMIT ui.notifications().stepCompleted(step->localId());
    Ui::settle();
    EXPECT_TRUE(step->completed());
    EXPECT_TRUE(appointment->pending());
}

TEST_F(AppointmentDetailScreen, TheStoredRepeatRuleIsLoadedAndSurvivesTheFirstEdit)
{
    appointment->setRepeatsEnabled(true);
    appointment->setRepeatsCount(2);
    appointment->setRepeatsPer(QStringLiteral("week"));
    appointment->setRepeatsWeekdays(QStringLiteral("2,4"));
    appointment->setRepeatsEndType(QStringLiteral("after_occurrences"));
    appointment->setRepeatsEndOccurrences(5);
    appointment->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    const RecurrenceFields stored = RecurrenceFields::of(*appointment);
    open();
    EXPECT_TRUE(Ui::find<QWidget>(*screen, "repeatsSummary")->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(*screen, "repeatsSummary")->text(),
        "Every 2 weeks on Tuesdays and Thursdays, ends after 5 occurrences")
        << "a dated item counts its end in occurrences";
    EXPECT_FALSE(appointment->pending()) << "loading writes nothing";

    Ui::click(*screen, "repeatsSwitch");
    Ui::settle();
    EXPECT_EQ(appointment->repeatsEnabled(), false);
    EXPECT_TRUE(appointment->pending());
    Ui::click(*screen, "repeatsSwitch");
    screen.reset(); // closing flushes what waits
    const RecurrenceFields after = RecurrenceFields::of(*appointment);
    EXPECT_EQ(after.enabled, true);
    EXPECT_EQ(after.count, 2) << "the rule was loaded, not overwritten";
    EXPECT_EQ(after.per, "week");
    EXPECT_EQ(after.weekdays, "2,4");
    EXPECT_EQ(after.endType, "after_occurrences");
    EXPECT_EQ(after.endOccurrences, 5);
    EXPECT_EQ(after.mode, stored.mode);
    EXPECT_EQ(after.monthDays, stored.monthDays);
    EXPECT_EQ(after.ordinal, stored.ordinal);
    EXPECT_EQ(after.dayType, stored.dayType);
    EXPECT_EQ(after.months, stored.months);
    EXPECT_EQ(after.endDate, stored.endDate);
}

TEST_F(AppointmentDetailScreen, AnUntitledAppointmentSaysSo)
{
    appointment->setTitle(QString());
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_EQ(screen->windowTitle(), "Untitled appointment") << "the screen names the kind";
}

TEST_F(AppointmentDetailScreen, TheFirstStartLocksTheCardWhichThenOffersRescheduling)
{
    const std::optional<QDateTime> end = appointment->targetDate();
    open();
    EXPECT_FALSE(appointment->originalStartDate()) << "a stored start alone is not committed";
    Ui::click(*screen, "startDateButton");
    Ui::click(*screen, "startDateToday");
    Ui::settle();
    const QDateTime today = DateDraft::startOfToday();
    EXPECT_EQ(appointment->startDate(), today);
    EXPECT_EQ(appointment->originalStartDate(), today) << "the first start is committed";
    EXPECT_NE(appointment->lifecycleStatus(), "rescheduled") << "the first start is no move";
    EXPECT_EQ(appointment->targetDate(), end) << "picking the start moves no end";
    EXPECT_TRUE(appointment->pending());

    Ui::click(*screen, "startDateButton");
    Ui::settle();
    auto* prompt = Ui::find<Popover>(*screen, "startDatePrompt");
    ASSERT_TRUE(prompt->isVisible()) << "the locked card prompts instead of picking";
    EXPECT_EQ(prompt->content()->spacing(), 24) << "its lines stand 24 apart";
    EXPECT_EQ(prompt->content()->contentsMargins(), QMargins(24, 24, 24, 24)) << "inside 24 all round";
    Ui::click(*prompt, "startDateReschedule");
    Ui::settle();
    auto* sheet = screen->findChild<AppointmentRescheduleSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(Ui::find<QDateTimeEdit>(*sheet, "rescheduleNewDate")->dateTime(), today)
        << "the sheet opens on the current start";
    EXPECT_EQ(Ui::find<QLabel>(*sheet, "rescheduleAttendees")->text(), "3 attendee(s) will be notified");
}

// Whichever picker commits the first start, the open pickers give way to the
// prompt at once: a second pick there would move a committed start without
// telling the attendees.
TEST_F(AppointmentDetailScreen, TheFirstPickTurnsTheOpenPickersIntoTheReschedulePrompt)
{
    const std::optional<QDateTime> stored = appointment->startDate();
    struct Case
    {
        const char* pick;
        std::function<void(Popover&)> make;
    };
    const Case cases[] = {
        { "Today", [](Popover& pickers) { Ui::click(pickers, "startDateToday"); } },
        { "a day of the calendar",
            [](Popover& pickers) {
                auto* calendar = Ui::find<QCalendarWidget>(pickers, "startDateCalendar");
                Q_EMIT calendar->clicked(calendar->selectedDate().addDays(1));
            } },
        { "an hour of the time field",
            [](Popover& pickers) { Ui::find<QTimeEdit>(pickers, "startDateTime")->setTime(QTime(7, 0)); } },
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.pick);
        appointment->setStartDate(stored);
        appointment->setOriginalStartDate(std::nullopt);
        appointment->setLifecycleStatus(std::nullopt);
        ASSERT_TRUE(ui.context().save().ok());
        open();
        Ui::click(*screen, "startDateButton");
        Ui::settle();
        auto* pickers = screen->findChild<Popover*>(QStringLiteral("Starts"));
        ASSERT_TRUE(pickers && pickers->isVisible());
        tried.make(*pickers);
        Ui::settle();
        EXPECT_TRUE(appointment->originalStartDate()) << "the pick commits the start";
        EXPECT_FALSE(pickers->isVisible()) << "no second pick can move it";
        EXPECT_TRUE(Ui::find<Popover>(*screen, "startDatePrompt")->isVisible())
            << "a further move goes through rescheduling";
        EXPECT_NE(appointment->lifecycleStatus(), "rescheduled") << "the first start is no move";
    }
}

TEST_F(AppointmentDetailScreen, TheRescheduleSheetWaitsForAReasonAndAFailureKeepsTheOldStart)
{
    const QDateTime start = *appointment->startDate();
    appointment->setOriginalStartDate(start);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    AppointmentRescheduleSheet* sheet = openRescheduleSheet();
    ASSERT_TRUE(sheet);
    auto* confirm = Ui::find<QPushButton>(*sheet, "rescheduleConfirm");
    auto* hint = Ui::find<QLabel>(*sheet, "rescheduleReasonHint");
    Ui::typeInto(*sheet, "rescheduleReason", QStringLiteral("   "));
    EXPECT_FALSE(confirm->isEnabled()) << "a blank reason moves nothing";
    EXPECT_TRUE(hint->isVisible());

    Ui::find<QDateTimeEdit>(*sheet, "rescheduleNewDate")->setDateTime(start.addDays(1));
    Ui::typeInto(*sheet, "rescheduleReason", QStringLiteral("Dr. Weber is ill"));
    EXPECT_FALSE(hint->isVisible());
    ASSERT_TRUE(confirm->isEnabled());
    // No server answers here: the move cannot be made, and nothing pretends it was.
    Ui::click(*sheet, "rescheduleConfirm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ui::find<QLabel>(*sheet, "rescheduleError")->isVisible(); }));
    EXPECT_TRUE(Ui::find<QLabel>(*sheet, "rescheduleError")
                    ->text()
                    .startsWith("The appointment could not be rescheduled"));
    EXPECT_TRUE(sheet->isVisible()) << "the sheet stays with its reason";
    EXPECT_EQ(Ui::find<QPlainTextEdit>(*sheet, "rescheduleReason")->toPlainText(), "   Dr. Weber is ill");
    EXPECT_TRUE(confirm->isEnabled()) << "it can be tried again";
    EXPECT_EQ(appointment->startDate(), start) << "the old start stays";
    EXPECT_NE(appointment->lifecycleStatus(), "rescheduled");
    EXPECT_FALSE(appointment->pending());

    // The same minute as now is no move: the sheet closes and nothing is asked of the server.
    Ui::find<QDateTimeEdit>(*sheet, "rescheduleNewDate")->setDateTime(start);
    QSignalSpy closed(sheet, &QDialog::finished);
    Ui::click(*sheet, "rescheduleConfirm");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(appointment->startDate(), start);
    EXPECT_FALSE(appointment->pending());
}

// Once moved from its first start, confirming the start it has now sends the
// move again with the new reason (here no server answers, so it is said).
TEST_F(AppointmentDetailScreen, ConfirmingTheStartOfAMovedAppointmentSendsTheMoveAgain)
{
    const QDateTime start = *appointment->startDate();
    appointment->setOriginalStartDate(start.addDays(-2));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    QPointer<AppointmentRescheduleSheet> sheet = openRescheduleSheet();
    ASSERT_TRUE(sheet);
    Ui::find<QDateTimeEdit>(*sheet, "rescheduleNewDate")->setDateTime(start);
    Ui::typeInto(*sheet, "rescheduleReason", QStringLiteral("Confirmed by phone"));
    Ui::click(*sheet, "rescheduleConfirm");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !sheet || Ui::find<QLabel>(*sheet, "rescheduleError")->isVisible(); }));
    ASSERT_TRUE(sheet && sheet->isVisible()) << "the move was sent, not closed as no change";
    EXPECT_TRUE(Ui::find<QLabel>(*sheet, "rescheduleError")->isVisible());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(appointment->startDate(), start);
}

TEST_F(AppointmentDetailScreen, ALockedAppointmentWithoutAStartGetsItsFirstOneFromTheSheet)
{
    const QDateTime first = *appointment->startDate();
    appointment->setOriginalStartDate(first);
    appointment->setStartDate(std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    AppointmentRescheduleSheet* sheet = openRescheduleSheet();
    ASSERT_TRUE(sheet);
    auto* notSet = Ui::find<QLabel>(*sheet, "rescheduleNotSet");
    EXPECT_TRUE(notSet->isVisible());
    EXPECT_EQ(notSet->text(), "Not set");
    EXPECT_FALSE(Ui::find<QLabel>(*sheet, "rescheduleCurrentDate")->isVisible());
    EXPECT_NE(notSet->palette().color(QPalette::WindowText), sheet->palette().color(QPalette::WindowText))
        << "in the quiet secondary colour";
    const QDateTime picked = first.addDays(3);
    Ui::find<QDateTimeEdit>(*sheet, "rescheduleNewDate")->setDateTime(picked);
    Ui::typeInto(*sheet, "rescheduleReason", QStringLiteral("A new day"));
    Ui::click(*sheet, "rescheduleConfirm");
    Ui::settle();
    EXPECT_FALSE(screen->findChild<AppointmentRescheduleSheet*>()) << "nothing to tell: done here";
    EXPECT_EQ(appointment->startDate(), picked);
    EXPECT_EQ(appointment->originalStartDate(), first) << "the first start stays the original";
    EXPECT_TRUE(appointment->pending());
}

// The screen's text fields lie on the page's own ground: clear at rest, darkened once their field has the
// focus, their words padded 8 above and below and 12 at the sides (the new step's 16).
TEST_F(AppointmentDetailScreen, TheTextFieldsAreClearUntilFocused)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    open();
    const struct
    {
        const char* field;
        int sides;
    } cases[] = {
        { "attendeeName", 12 },
        { "attendeeEmail", 12 },
        { "attendeePhone", 12 },
        { "attendeeAddress", 12 },
        { "locationField", 12 },
        { "newCategoryName", 12 },
        { "newTagName", 12 },
        { "newStepTitle", 16 },
    };
    for (const auto& [name, sides] : cases) {
        SCOPED_TRACE(name);
        auto* field = Ui::find<QLineEdit>(*screen, QString::fromLatin1(name));
        EXPECT_EQ(field->textMargins(), QMargins(sides, 8, sides, 8));
        const auto* row = qobject_cast<FocusEntryRow*>(field->parentWidget());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->fill().alpha(), 0) << "clear at rest";
        field->setFocus();
        EXPECT_TRUE(Ui::waitUntil([&] { return row->fill().alpha() > 0; })) << "darkened with the focus";
    }
}

// The attendee's note sits 12 inside a rounded box that lies clear on the page and, once the note has the
// focus, eases to the focus fill and glows.
TEST_F(AppointmentDetailScreen, TheAttendeesNoteBoxIsClearUntilItsNoteIsFocused)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    open();
    auto* note = Ui::find<QPlainTextEdit>(*screen, "attendeeNote");
    auto* box = Ui::find<FocusTextBox>(*screen, "attendeeNoteBox");
    EXPECT_EQ(note->parentWidget(), box);
    EXPECT_EQ(box->layout()->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(box->fill().alpha(), 0) << "clear at rest";
    EXPECT_FALSE(box->glow()->isActive());
    QTest::mouseClick(note->viewport(), Qt::LeftButton);
    EXPECT_TRUE(Ui::waitUntil([&] { return box->fill().alpha() > 0 && box->glow()->isActive(); }))
        << "darkened and glowing with the focus";
    note->clearFocus();
    EXPECT_TRUE(Ui::waitUntil([&] { return box->fill().alpha() == 0 && !box->glow()->isActive(); }))
        << "and back to clear";
}

// The start and end chips stand 12 above and below their words.
TEST_F(AppointmentDetailScreen, TheDateChipsAreRoomyPills)
{
    open();
    for (const char* chipName : { "startDateButton", "targetDateButton" }) {
        SCOPED_TRACE(chipName);
        const QWidget* chip = Ui::find(*screen, QString::fromLatin1(chipName));
        EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24);
    }
}

// At the size it opens at, the whole sheet shows, its button included; a
// smaller window scrolls the sheet's words and keeps Cancel in reach.
TEST_F(AppointmentDetailScreen, TheRescheduleSheetScrollsOnlyWhenSmallerThanItOpens)
{
    appointment->setOriginalStartDate(*appointment->startDate());
    ASSERT_TRUE(ui.context().save().ok());
    open();
    AppointmentRescheduleSheet* sheet = openRescheduleSheet();
    ASSERT_TRUE(sheet);
    sheet->resize(sheet->sizeHint());
    Ui::settle();
    auto* scroll = Ui::find<QScrollArea>(*sheet, "rescheduleScroll");
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    sheet->resize(sheet->width(), 300);
    Ui::settle();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "a short sheet scrolls its content";
    auto* cancel = Ui::find<QPushButton>(*sheet, "rescheduleCancel");
    EXPECT_TRUE(sheet->rect().contains(cancel->geometry())) << "Cancel stays in reach";
}

} // namespace
