#include "Support/QtPrinters.h"
#include "XvfbServer.h"

#include "Veyrune/Platform/Desktop/UnavailableWindowPlacer.h"
#include "Veyrune/Platform/Desktop/X11WindowPlacer.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// Log lines written while it lives.
struct LogLines
{
    LogLines()
    {
        Log::setSink([this](const QString& line) { lines.append(line); });
    }
    ~LogLines() { Log::setSink({}); }
    QStringList lines;
};

class X11WindowPlacement : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start"; }

    // Asks again while a window manager is still carrying out the move.
    WindowPlacer::Outcome placeSettled(
        WindowPlacer& placer, const WindowPlacer::Owner& owner, const QRect& frame)
    {
        WindowPlacer::Outcome outcome = WindowPlacer::Outcome::NotPlaced;
        for (int i = 0; i < 100 && outcome == WindowPlacer::Outcome::NotPlaced; ++i) {
            if (i > 0)
                QThread::msleep(20);
            outcome = placer.placeFirstWindow(owner, frame);
        }
        return outcome;
    }

    XvfbServer server;
};

TEST_F(X11WindowPlacement, movesTheStartedProcesssWindowIntoTheFrame)
{
    const std::optional<quint32> window
        = server.startClient({ QStringLiteral("--class"), QStringLiteral("Alpha") });
    ASSERT_TRUE(window);
    X11WindowPlacer placer(server.display());
    const QRect frame(640, 0, 640, 512);
    EXPECT_EQ(placer.placeFirstWindow({ QStringLiteral("Alpha"), server.lastClientPid(), {} }, frame),
        WindowPlacer::Outcome::Placed);
    EXPECT_EQ(server.geometry(*window), frame);
}

// A launcher script or a running instance opens the window from another
// process; its class names it then. Nothing else is moved.
TEST_F(X11WindowPlacement, findsTheWindowByItsProcessElseByItsClass)
{
    const std::optional<quint32> window
        = server.startClient({ QStringLiteral("--class"), QStringLiteral("Beta") });
    ASSERT_TRUE(window);
    const qint64 pid = server.lastClientPid();
    const qint64 otherPid = pid + 100000;
    struct Case
    {
        const char* name;
        WindowPlacer::Owner owner;
        WindowPlacer::Outcome outcome;
    };
    const Case cases[] = {
        { "another process, same class in other letters", { {}, otherPid, { QStringLiteral("beta") } },
            WindowPlacer::Outcome::Placed },
        { "another process, another class", { {}, otherPid, { QStringLiteral("Gamma") } },
            WindowPlacer::Outcome::NotPlaced },
        { "a process without a window", { {}, otherPid, {} }, WindowPlacer::Outcome::NotPlaced },
    };
    X11WindowPlacer placer(server.display());
    int step = 0;
    for (const Case& test : cases) {
        const QRect frame(100 + 10 * ++step, 50, 300, 200);
        const std::optional<QRect> before = server.geometry(*window);
        EXPECT_EQ(placer.placeFirstWindow(test.owner, frame), test.outcome) << test.name;
        EXPECT_EQ(server.geometry(*window), test.outcome == WindowPlacer::Outcome::Placed ? frame : before)
            << test.name;
    }
}

// Under a window manager the move goes through its EWMH message (this one
// refuses plain configure requests), a maximized window is restored first,
// and the decorations are part of the frame.
TEST_F(X11WindowPlacement, underAWindowManagerMovesThroughItAndRestoresAMaximizedWindow)
{
    ASSERT_TRUE(server.startClient({ QStringLiteral("--wm"), QStringLiteral("--extents"), QStringLiteral("3"),
        QStringLiteral("5"), QStringLiteral("24"), QStringLiteral("4") }));
    const std::optional<quint32> window = server.startClient({ QStringLiteral("--maximized") });
    ASSERT_TRUE(window);
    ASSERT_TRUE(server.states(*window).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")));
    X11WindowPlacer placer(server.display());
    const QRect frame(0, 0, 640, 1024);
    EXPECT_EQ(placeSettled(placer, { QStringLiteral("Client"), server.lastClientPid(), {} }, frame),
        WindowPlacer::Outcome::Placed);
    EXPECT_EQ(server.geometry(*window), QRect(3, 24, 632, 996)) << "the contents inside the decorations";
    EXPECT_EQ(server.states(*window), QStringList());
}

TEST(WindowPlacementElsewhere, isOneLogLineAndNothingElse)
{
    LogLines log;
    X11WindowPlacer unreachable(QStringLiteral(":65000"));
    EXPECT_EQ(unreachable.placeFirstWindow({ QStringLiteral("Editor"), 1, {} }, QRect(0, 0, 100, 100)),
        WindowPlacer::Outcome::Unavailable);
    UnavailableWindowPlacer wayland(QStringLiteral("Wayland"));
    EXPECT_EQ(wayland.placeFirstWindow({ QStringLiteral("Editor"), 1, {} }, QRect(0, 0, 100, 100)),
        WindowPlacer::Outcome::Unavailable);
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_TRUE(
        log.lines[0].startsWith(QStringLiteral("[WindowPlacement] ⚠️ Editor stays where it opens")))
        << log.lines[0].toStdString();
    EXPECT_EQ(log.lines[1],
        QStringLiteral("[WindowPlacement] ℹ️ Editor stays where it opens: window placement is not "
                       "available on Wayland"));
}

// The tests run on the offscreen platform: no X11 there, whatever the
// environment says about the desktop session.
TEST(WindowPlacementElsewhere, theOffscreenPlatformHasNoWindowControl)
{
    LogLines log;
    const std::unique_ptr<WindowPlacer> placer = WindowPlacer::forSession();
    EXPECT_EQ(placer->placeFirstWindow({ QStringLiteral("Editor"), 1, {} }, QRect(0, 0, 100, 100)),
        WindowPlacer::Outcome::Unavailable);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(
        log.lines[0].startsWith(QStringLiteral("[WindowPlacement] ℹ️ Editor stays where it opens")));
}

} // namespace
