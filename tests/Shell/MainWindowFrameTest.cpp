#include "ShellInstallation.h"

#include "Support/QtPrinters.h"
#include "Support/UiTest.h"
#include "Support/WidgetDriver.h"
#include "Support/XDisplay.h"

#include "Platform/Desktop/XvfbServer.h"

#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Desktop/KeptWindowFrame.h"
#include "Veyrune/Shell/MainWindow.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gmock/gmock.h>

// The main window on a real X display of its own (one 1280 by 1024 screen,
// no window manager), where a program places its own window: moved and
// sized, it opens there again after the program quits and starts again,
// within the screen present then; maximised, it opens maximised, over the
// frame it goes back to.
namespace {

class MainWindowFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!XDisplay::missing().isEmpty())
            GTEST_SKIP() << "The window is placed on an X display; " << XDisplay::missing().toStdString();
        installation.signInOffline(QUuid::createUuid());
        installation.setScreenArea(std::nullopt);
    }

    QWidget& start()
    {
        installation.start();
        QWidget& window = *installation.program().mainWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
        Ui::settle();
        return window;
    }

    // Where the X server has the window, as it answered the program's last move.
    static bool standsAt(QWidget& window, const QRect& frame)
    {
        return QTest::qWaitFor([&] { return window.windowHandle()->geometry() == frame; }, 60000);
    }

    PinnedClock clock { UiTest::now() };
    ShellInstallation installation { {}, std::make_shared<MemorySessionStore>() };
};

TEST_F(MainWindowFrameTest, MovedAndSizedItOpensThereAfterARestart)
{
    QWidget& first = start();
    const QRect screen = first.screen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1280, 1024)) << "the test's display";
    EXPECT_EQ(first.geometry(), MainWindow::openingGeometry(screen)) << "the first opening is in the middle";

    const QRect moved(40, 30, 1206, 658);
    first.setGeometry(moved);
    ASSERT_TRUE(standsAt(first, moved)) << testing::PrintToString(first.windowHandle()->geometry());
    // Quitting ends the program object, as the end of its run does.
    installation.stop();

    QWidget& again = start();
    EXPECT_TRUE(standsAt(again, moved)) << "opened at " << testing::PrintToString(again.geometry());
}

// Without a window manager to draw it larger, the state is what the window
// asks the X server for before it maps (_NET_WM_STATE), as a desktop's
// manager reads it when the window first appears.
TEST_F(MainWindowFrameTest, MaximisedItOpensMaximisedAfterARestartOverItsFrame)
{
    QWidget& first = start();
    const QRect moved(40, 30, 1206, 658);
    first.setGeometry(moved);
    ASSERT_TRUE(standsAt(first, moved)) << testing::PrintToString(first.windowHandle()->geometry());
    first.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isMaximized(); }, 60000));
    installation.stop();

    QWidget& again = start();
    EXPECT_TRUE(again.isMaximized()) << "opened in the state " << int(again.windowState());
    EXPECT_THAT(XvfbServer::states(qEnvironmentVariable("DISPLAY"), quint32(again.winId())),
        testing::IsSupersetOf({ QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"),
            QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ") }));
    EXPECT_EQ(again.normalGeometry(), moved) << "the frame it goes back to";

    // Made normal and quit: the next start opens normal, at that frame.
    again.showNormal();
    ASSERT_TRUE(standsAt(again, moved)) << testing::PrintToString(again.windowHandle()->geometry());
    installation.stop();
    QWidget& third = start();
    EXPECT_FALSE(third.isMaximized());
    EXPECT_TRUE(standsAt(third, moved)) << "opened at " << testing::PrintToString(third.geometry());
}

TEST_F(MainWindowFrameTest, KeptOffTheScreenOrLargerThanItItOpensOnIt)
{
    const struct
    {
        const char* kept;
        QRect frame;
        QRect opens;
    } cases[] = {
        { "on a screen to the right that is gone", QRect(1500, 100, 1206, 658), QRect(37, 183, 1206, 658) },
        { "larger than the screen", QRect(-20, -20, 1600, 1200), QRect(0, 0, 1280, 1024) },
    };
    for (const auto& [kept, frame, opens] : cases) {
        KeptWindowFrame(installation.defaults(), MainWindow::FrameKey).keep(frame);
        QWidget& window = start();
        EXPECT_TRUE(standsAt(window, opens))
            << kept << ": opened at " << testing::PrintToString(window.windowHandle()->geometry());
        installation.stop();
    }
}

} // namespace
