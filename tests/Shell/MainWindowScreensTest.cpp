#include "ShellInstallation.h"

#include "Detail/Odyssey/OdysseyFixture.h"
#include "Detail/Support/PaintedListDriver.h"

#include "Support/SampleData.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Calendar/Views/CalendarScreen.h"
#include "Veyrune/Calendar/Views/GridColumns.h"
#include "Veyrune/Calendar/Views/TimeGridView.h"
#include "Veyrune/Detail/Dated/DatedDetail.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/StepListView.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/NotesSheet.h"
#include "Veyrune/Notes/NotesView.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickCreate/QuickCreateSheet.h"
#include "Veyrune/QuickCreate/State/QuickCreateState.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Timers/TimeTrackingDetailView.h"

#include "Veyrune/Theme/ElidingCheckBox.h"
#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The main window's detail column with the screens the program registers,
// in the program's own window, for a user signed in without a backend.
namespace {

class MainWindowScreensTest : public testing::Test
{
protected:
    MainWindowScreensTest() { installation.signInOffline(userId); }

    ContentView& start()
    {
        VeyruneApp& program = installation.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.contentView() != nullptr; }, 3000));
        return *program.contentView();
    }

    LocalGoal* goalInHours(const QString& title)
    {
        auto* goal = installation.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
        goal->setTargetDurationUnit(QStringLiteral("hours"));
        EXPECT_TRUE(installation.context().save().ok());
        return goal;
    }

    QString shownScreen(const ContentView& content)
    {
        Ui::settle();
        QWidget* screen = content.detailColumn().screenWidget();
        return screen ? screen->objectName() : QString();
    }

    // The goal's screen, then its time tracking through the window's toolbar.
    void openTimeTracking(ContentView& content, const LocalGoal& goal, TimeTrackingDetailView*& screen)
    {
        content.state().select(ItemKind::goal, goal.localId());
        ASSERT_EQ(shownScreen(content), "goalDetail");
        Ui::click(*installation.program().mainWindow(), QStringLiteral("toolbar-timeTracking"));
        ASSERT_EQ(shownScreen(content), "timeTracking");
        screen = qobject_cast<TimeTrackingDetailView*>(content.detailColumn().screenWidget());
        ASSERT_TRUE(screen);
    }

    // An evening session on each of the last `days` days, as the timer stores them.
    void trackEvenings(const LocalGoal& goal, int days)
    {
        const QDateTime evening(Clock::now().date(), QTime(19, 0));
        for (int day = 0; day < days; ++day) {
            const QDateTime start = evening.addDays(-day);
            auto* session = installation.context().insert(std::make_unique<LocalTimerSession>(
                QUuid::createUuid(), goal.localId(), std::nullopt, std::nullopt, userId, start));
            session->complete(start.addSecs(1800 + 600 * (day % 3)), std::nullopt);
        }
        EXPECT_TRUE(installation.context().save().ok());
    }

    const QUuid userId = QUuid::createUuid();
    ShellInstallation installation { {}, std::make_shared<MemorySessionStore>() };
};

// Every part of the page a user can click that lies under `cover`, in the
// column's coordinates: widgets that take focus, and the steps' painted buttons.
QStringList controlsUnder(const QWidget& column, QWidget& page, const QRect& cover)
{
    QStringList covered;
    for (QWidget* control : page.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus || control->isWindow()
            || control->window() != column.window())
            continue;
        const QRect shown = control->visibleRegion().boundingRect();
        if (shown.isEmpty())
            continue;
        const QRect inColumn(control->mapTo(&column, shown.topLeft()), shown.size());
        if (inColumn.intersects(cover))
            covered << control->objectName() + QStringLiteral(" (") + control->metaObject()->className()
                    + QStringLiteral(")");
    }
    for (auto* steps : page.findChildren<StepListView*>()) {
        const QRect viewport = steps->viewport()->visibleRegion().boundingRect();
        for (int row = 0; row < steps->model()->rowCount(); ++row) {
            const QModelIndex index = steps->model()->index(row, 0);
            for (const auto part : { StepRowDelegate::Part::dueDate, StepRowDelegate::Part::remove }) {
                const QRect shown = steps->partRect(index, part).intersected(viewport);
                if (!shown.isEmpty()
                    && QRect(steps->viewport()->mapTo(&column, shown.topLeft()), shown.size())
                           .intersects(cover))
                    covered << StepRowDelegate::nameOf(part) + QStringLiteral(" of step ")
                            + QString::number(row);
            }
        }
    }
    return covered;
}

} // namespace

TEST_F(MainWindowScreensTest, TheCreationButtonCoversNoControlAndAWideWindowKeepsAReadingWidth)
{
    ContentView& content = start();
    LocalGoal* goal = goalInHours(QStringLiteral("Write the thesis"));
    QList<LocalStep*> steps;
    for (int i = 0; i < 8; ++i)
        steps << installation.context().insert(std::make_unique<LocalStep>(
            QUuid::createUuid(), goal->localId(), QStringLiteral("Chapter %1").arg(i + 1), i + 1));
    goal->setSteps(steps);
    ASSERT_TRUE(installation.context().save().ok());
    content.state().select(ItemKind::goal, goal->localId());
    ASSERT_EQ(shownScreen(content), "goalDetail");
    QWidget& window = *installation.program().mainWindow();
    DetailColumn& column = content.detailColumn();
    auto* button = Ui::find<QAbstractButton>(column, "creationButton");

    for (const QSize size : { QSize(1024, 700), QSize(1920, 1080) }) {
        window.resize(size);
        Ui::settle();
        ASSERT_TRUE(button->isVisible());
        auto* page = content.detailColumn().screenWidget()->findChild<DetailPage*>();
        ASSERT_TRUE(page);
        QScrollBar* scroll = page->verticalScrollBar();
        for (const int position : { scroll->minimum(), scroll->maximum() / 2, scroll->maximum() }) {
            scroll->setValue(position);
            Ui::settle();
            EXPECT_EQ(controlsUnder(column, *page, button->geometry()), QStringList())
                << size.width() << "x" << size.height() << ", scrolled to " << position;
        }
        const QWidget* sections = page->widget();
        const QRect used = sections->layout()->contentsRect();
        EXPECT_LE(used.width(), 720) << "the page keeps a reading width at " << size.width();
        if (size.width() >= 1920) {
            EXPECT_NEAR(used.center().x(), sections->rect().center().x(), 2) << "and is centred";
        }
    }
}

TEST_F(MainWindowScreensTest, TheTimeTrackingButtonShowsTheItemsTimeTrackingUntilDone)
{
    ContentView& content = start();
    LocalGoal* thesis = goalInHours(QStringLiteral("Write the thesis"));
    LocalGoal* garden = goalInHours(QStringLiteral("Dig the garden"));
    TimeTrackingDetailView* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTimeTracking(content, *thesis, screen));
    QWidget& window = *installation.program().mainWindow();
    EXPECT_EQ(screen->state().item().id, thesis->localId());
    EXPECT_EQ(screen->state().item().title, "Write the thesis");
    EXPECT_TRUE(Ui::waitUntil([&] { return !screen->state().isLoading(); }));

    Ui::click(*screen, QStringLiteral("doneButton"));
    EXPECT_EQ(shownScreen(content), "goalDetail");
    EXPECT_FALSE(content.state().itemScreen().request());

    // Another goal chosen while the time tracking shows gets its own screen, not the time tracking.
    Ui::click(window, QStringLiteral("toolbar-timeTracking"));
    ASSERT_EQ(shownScreen(content), "timeTracking");
    content.state().select(ItemKind::goal, garden->localId());
    EXPECT_EQ(shownScreen(content), "goalDetail");
}

TEST_F(MainWindowScreensTest, TimeTrackingScrollsInAWindowShorterThanItsSections)
{
    ContentView& content = start();
    LocalGoal* thesis = goalInHours(QStringLiteral("Write the thesis"));
    trackEvenings(*thesis, 10);
    TimeTrackingDetailView* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTimeTracking(content, *thesis, screen));
    QWidget& window = *installation.program().mainWindow();
    ASSERT_TRUE(Ui::waitUntil([&] { return !screen->state().isLoading(); }));

    const struct
    {
        const char* name;
        QSize size;
    } windows[] = {
        { "as the program opens it", MainWindow::openingSize },
        { "short", QSize(1000, 560) },
        { "at its smallest", window.minimumSize() },
    };
    for (const auto& [name, size] : windows) {
        window.resize(size);
        Ui::settle();
        auto* scroll = Ui::find<QScrollArea>(*screen, "timeTrackingScroll");
        QWidget* sections = scroll->widget();
        EXPECT_GE(sections->height(), sections->minimumSizeHint().height()) << name;
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << name;
        EXPECT_EQ(Ui::findWidget(*screen, "timeChart")->height(), 200) << name;
        const QList<QWidget*> rows = screen->findChildren<QWidget*>(QStringLiteral("sessionRow"));
        ASSERT_EQ(rows.size(), 10) << name;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_GE(rows[i]->height(), rows[i]->minimumSizeHint().height()) << name << ", row " << i;
            if (i > 0) {
                EXPECT_GT(rows[i]->y(), rows[i - 1]->geometry().bottom()) << name << ", row " << i;
            }
        }
    }
}

TEST_F(MainWindowScreensTest, TheToolbarOpensTheGoalsNotesAndItsFilesWithAWayBack)
{
    ContentView& content = start();
    LocalGoal* thesis = goalInHours(QStringLiteral("Write the thesis"));
    content.state().select(ItemKind::goal, thesis->localId());
    ASSERT_EQ(shownScreen(content), "goalDetail");
    QWidget& window = *installation.program().mainWindow();

    Ui::click(window, QStringLiteral("toolbar-files"));
    ASSERT_EQ(shownScreen(content), "filesView");
    EXPECT_EQ(content.state().itemScreen().request(),
        (ItemScreen::Request { ItemKind::goal, thesis->localId(), DetailScreen::Type::files }));
    EXPECT_EQ(Ui::find<QAbstractButton>(*content.detailColumn().screenWidget(), "closeButton")->text(),
        QStringLiteral("Close"));
    Ui::click(*content.detailColumn().screenWidget(), QStringLiteral("closeButton"));
    EXPECT_EQ(shownScreen(content), "goalDetail");

    Ui::click(window, QStringLiteral("toolbar-notes"));
    EXPECT_EQ(shownScreen(content), "notesView");
}

TEST_F(MainWindowScreensTest, TheHabitsNotesOpenOverItsScreenAndCloseBackToIt)
{
    ContentView& content = start();
    auto* habit = installation.context().insert(std::make_unique<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive));
    ASSERT_TRUE(installation.context().save().ok());
    content.state().select(ItemKind::habit, habit->localId());
    ASSERT_EQ(shownScreen(content), "habitDetail");

    Ui::click(*content.detailColumn().screenWidget(), QStringLiteral("habitNotes"));
    NotesSheet* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sheet = installation.program().mainWindow()->findChild<NotesSheet*>();
        return sheet && sheet->isVisible();
    }));
    EXPECT_EQ(sheet->notes().state().itemId(), habit->localId());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Habit Notes"));
    EXPECT_EQ(sheet->accessibleName(), QStringLiteral("Habit Notes"));
    EXPECT_EQ(shownScreen(content), "habitDetail") << "the habit stays in its place";
    EXPECT_FALSE(content.state().notes().anyOpen());

    const QPointer<NotesSheet> watched(sheet);
    Ui::click(*sheet, QStringLiteral("closeButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watched; }));
    EXPECT_EQ(shownScreen(content), "habitDetail");
}

// The odyssey's own notes and files take the column; a member's open over
// the odyssey, which stays where it is.
TEST_F(MainWindowScreensTest, AnOdysseysOwnNotesAndFilesTakeTheColumnAndAMembersOpenOverIt)
{
    ContentView& content = start();
    LocalOdyssey* odyssey = OdysseyFixture::bare(installation.context());
    LocalTask* task
        = OdysseyFixture::task(installation.context(), *odyssey, QStringLiteral("Shortlist flats"));
    ASSERT_TRUE(installation.context().save().ok());
    content.state().select(ItemKind::odyssey, odyssey->localId());
    const QString odysseyScreen = shownScreen(content);
    QWidget* screen = content.detailColumn().screenWidget();
    ASSERT_TRUE(screen);
    QWidget& window = *installation.program().mainWindow();

    PaintedListDriver::click(*screen, QStringLiteral("memberList"), task->title(), QStringLiteral("Notes"));
    NotesSheet* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sheet = window.findChild<NotesSheet*>();
        return sheet && sheet->isVisible();
    }));
    EXPECT_EQ(sheet->notes().state().itemId(), task->localId());
    EXPECT_EQ(shownScreen(content), odysseyScreen);
    const QPointer<NotesSheet> notesSheet(sheet);
    Ui::click(*sheet, QStringLiteral("closeButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notesSheet; }));

    PaintedListDriver::click(*screen, QStringLiteral("memberList"), task->title(), QStringLiteral("Files"));
    FilesView* files = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        files = window.findChild<FilesView*>();
        return files && files->isVisible();
    }));
    EXPECT_EQ(files->accessibleName(), QStringLiteral("Task Files"));
    EXPECT_EQ(shownScreen(content), odysseyScreen);
    const QPointer<FilesView> filesSheet(files);
    Ui::click(*files, QStringLiteral("closeButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !filesSheet || !filesSheet->isVisible(); }));

    Ui::click(*screen, QStringLiteral("odysseyFiles"));
    EXPECT_EQ(shownScreen(content), "filesView");
    EXPECT_EQ(content.state().itemScreen().request(),
        (ItemScreen::Request { ItemKind::odyssey, odyssey->localId(), DetailScreen::Type::files }));
    Ui::click(*content.detailColumn().screenWidget(), QStringLiteral("closeButton"));
    ASSERT_EQ(shownScreen(content), odysseyScreen);

    Ui::click(*content.detailColumn().screenWidget(), QStringLiteral("odysseyNotes"));
    EXPECT_EQ(shownScreen(content), "notesView");
    EXPECT_EQ(content.state().notes().of(ItemKind::odyssey), odyssey->localId());
}

TEST_F(MainWindowScreensTest, EventsAndAppointmentsOpenInTheirOwnScreensAndTheirEditsAreStored)
{
    ContentView& content = start();
    auto* event = installation.context().insert(std::make_unique<LocalEvent>(
        QUuid::createUuid(), QStringLiteral("Street party"), std::nullopt, std::nullopt, std::nullopt));
    event->setEventOwnerId(userId);
    auto* appointment = installation.context().insert(std::make_unique<LocalAppointment>(
        QUuid::createUuid(), QStringLiteral("Passport photo"), std::nullopt, std::nullopt, std::nullopt));
    appointment->setAppointmentOwnerId(userId);
    ASSERT_TRUE(installation.context().save().ok());

    const auto typeLocation = [&](ItemKind kind, const QUuid& id, const char* screenName) {
        content.state().select(kind, id);
        EXPECT_EQ(shownScreen(content), screenName) << "not the plain overview";
        auto* screen = qobject_cast<DatedDetail*>(content.detailColumn().screenWidget());
        EXPECT_TRUE(screen);
        if (screen)
            Ui::typeInto(*screen, QStringLiteral("locationField"), QStringLiteral("Marktstr. 3"));
    };
    typeLocation(ItemKind::event, event->localId(), "eventDetail");
    EXPECT_EQ(event->location(), "Marktstr. 3");
    EXPECT_TRUE(event->pending());
    typeLocation(ItemKind::appointment, appointment->localId(), "appointmentDetail");
    EXPECT_EQ(appointment->location(), "Marktstr. 3");
    EXPECT_TRUE(appointment->pending());
}

// The notes a calendar item's sheet asks for open over it, closed by "Done".
TEST_F(MainWindowScreensTest, ACalendarItemsNotesOpenOverItsSheetClosedByDone)
{
    ContentView& content = start();
    auto* habit = installation.context().insert(std::make_unique<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive));
    ASSERT_TRUE(installation.context().save().ok());
    content.state().setCurrentSidebarView(SidebarViewType::calendar);
    Ui::settle();
    auto* calendar = qobject_cast<CalendarScreen*>(content.detailColumn().screenWidget());
    ASSERT_TRUE(calendar);
    Q_EMIT calendar->notesRequested(ItemKind::habit, habit->localId(), calendar);
    NotesSheet* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sheet = calendar->findChild<NotesSheet*>();
        return sheet && sheet->isVisible();
    }));
    EXPECT_EQ(Ui::find<QAbstractButton>(*sheet, "closeButton")->text(), QStringLiteral("Done"));
    const QPointer<NotesSheet> watched(sheet);
    Ui::click(*sheet, QStringLiteral("closeButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watched; }));
}

// An empty slot of the calendar opens quick create at the slot's time; what
// it stores is a pending task of the slot's hour.
TEST_F(MainWindowScreensTest, AnEmptyCalendarSlotOpensQuickCreateAtItsTime)
{
    ContentView& content = start();
    content.state().setCurrentSidebarView(SidebarViewType::calendar);
    Ui::settle();
    auto* calendar = qobject_cast<CalendarScreen*>(content.detailColumn().screenWidget());
    ASSERT_TRUE(calendar);
    // The calendar opens on its month unless told otherwise; the slots are the week's.
    content.state().calendarFilters().setViewMode(CalendarViewMode::week);
    Ui::settle();
    ASSERT_TRUE(calendar->timeGrid().isVisible());
    // An empty slot at half past four in the grid's first day column.
    QSignalSpy asked(calendar, &CalendarScreen::quickCreateRequested);
    Ui::click(calendar->timeGrid(),
        QPoint(int(GridColumns::gutter + 20), int(16.6 * calendar->timeGrid().hourHeight())));
    ASSERT_EQ(asked.size(), 1);
    const QDateTime slot = asked[0][0].toDateTime();
    EXPECT_EQ(slot.toLocalTime().time(), QTime(16, 30));
    auto* sheet = calendar->findChild<QuickCreateSheet*>();
    ASSERT_TRUE(sheet && sheet->isVisible());
    EXPECT_EQ(sheet->state().form().start, slot);
    Ui::typeInto(*sheet, QStringLiteral("quickTitle"), QStringLiteral("Call the bank"));
    Ui::click(*sheet, QStringLiteral("createButton"));
    Ui::settle();
    FetchDescriptor<LocalTask> titled;
    titled.predicate = Predicate::equal(QStringLiteral("title"), QStringLiteral("Call the bank"));
    const QList<LocalTask*> tasks = installation.context().fetch(titled).value();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0]->startDate(), slot);
    EXPECT_TRUE(tasks[0]->pending());
}

namespace {

// The calendar's filter column at the narrowest the sidebar gets and a little
// wider: everything in it, the kinds' colour wells and Auto-Schedule All
// included, fits across; the column scrolls down, never sideways.
TEST_F(MainWindowScreensTest, TheCalendarsFilterColumnFitsWithoutScrollingSideways)
{
    SampleData::fillEveryKind(installation.context());
    installation.context().create<LocalCategory>(QUuid::createUuid(),
        QStringLiteral("Professional development and training"), QStringLiteral("#FF9500"), std::nullopt);
    installation.context().create<LocalTask>(
        QUuid::createUuid(), QStringLiteral("Renew the passport before the summer holidays"), std::nullopt);
    ASSERT_TRUE(installation.context().save().ok());
    ContentView& content = start();
    content.state().setCurrentSidebarView(SidebarViewType::calendar);
    QWidget& window = *installation.program().mainWindow();
    for (const int width : { content.twoColumnMinimumWidth(), 900 }) {
        window.resize(width, 760);
        Ui::settle();
        auto* panel = Ui::find<QWidget>(window, "calendarFilterPanel");
        auto* area = panel->findChild<QScrollArea*>();
        ASSERT_TRUE(area);
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "at " << width;
        const QWidget* viewport = area->viewport();
        for (const QWidget* part : area->widget()->findChildren<QWidget*>()) {
            if (!part->isVisible() || part->width() == 0)
                continue;
            const int right = part->mapTo(viewport, QPoint(part->width(), 0)).x();
            EXPECT_LE(right, viewport->width()) << part->metaObject()->className() << " "
                                                << part->objectName().toStdString() << " at " << width;
        }
    }
}

} // namespace
