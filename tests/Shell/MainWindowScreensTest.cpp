#include "ShellInstallation.h"

#include "Support/WidgetDriver.h"

#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Timers/TimeTrackingDetailView.h"

#include <QScrollArea>
#include <QScrollBar>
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

} // namespace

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
    EXPECT_FALSE(content.state().itemScreenRequest());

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
    EXPECT_EQ(content.state().itemScreenRequest(),
        (MainWindowState::ItemScreenRequest {
            ItemKind::goal, thesis->localId(), DetailScreen::Type::files }));
    Ui::click(*content.detailColumn().screenWidget(), QStringLiteral("closeButton"));
    EXPECT_EQ(shownScreen(content), "goalDetail");

    Ui::click(window, QStringLiteral("toolbar-notes"));
    EXPECT_EQ(shownScreen(content), "notesView");
}
