#include "ShellInstallation.h"

#include "Support/WidgetDriver.h"

#include "Veyrune/App/Shell/MainWindow.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailColumn.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/TimeTrackingDetailView.h"

#include <QTest>

#include <gtest/gtest.h>

// The main window's detail column with the screens the program registers,
// in the program's own window, for a user signed in without a backend.
namespace {

class MainWindowScreensTest : public testing::Test
{
protected:
    MainWindowScreensTest() { installation.signInOffline(QUuid::createUuid()); }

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

    ShellInstallation installation { {}, std::make_shared<MemorySessionStore>() };
};

} // namespace

TEST_F(MainWindowScreensTest, TheTimeTrackingButtonShowsTheItemsTimeTrackingUntilDone)
{
    ContentView& content = start();
    LocalGoal* thesis = goalInHours(QStringLiteral("Write the thesis"));
    LocalGoal* garden = goalInHours(QStringLiteral("Dig the garden"));
    content.state().select(ItemKind::goal, thesis->localId());
    ASSERT_EQ(shownScreen(content), "goalDetail");

    QWidget& window = *installation.program().mainWindow();
    Ui::click(window, QStringLiteral("toolbar-timeTracking"));
    ASSERT_EQ(shownScreen(content), "timeTracking");
    auto* screen = qobject_cast<TimeTrackingDetailView*>(content.detailColumn().screenWidget());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->state().item().id, thesis->localId());
    EXPECT_EQ(screen->state().item().title, "Write the thesis");
    EXPECT_TRUE(Ui::waitUntil([&] { return !screen->state().isLoading(); }));

    Ui::click(*screen, QStringLiteral("doneButton"));
    EXPECT_EQ(shownScreen(content), "goalDetail");
    EXPECT_FALSE(content.state().timeTrackingRequest());

    // Another goal chosen while the time tracking shows gets its own screen, not the time tracking.
    Ui::click(window, QStringLiteral("toolbar-timeTracking"));
    ASSERT_EQ(shownScreen(content), "timeTracking");
    content.state().select(ItemKind::goal, garden->localId());
    EXPECT_EQ(shownScreen(content), "goalDetail");
}
