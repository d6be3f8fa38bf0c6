#include "FakeWindowSystem.h"

#include "Veyrune/Platform/Desktop/WindowControl.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Timeline/State/OverlapResizer.h"
#include "Veyrune/Timeline/State/ZoneGuard.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

WindowSystem::Window window(quint64 id, const QRect& frame, const char* app = "Editor")
{
    return { id, qint64(1000 + id), QString::fromLatin1(app), frame, false, false };
}

class WindowZoneTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    FakeWindowSystem system;
    QStringList lines;

    void SetUp() override
    {
        WindowControl::setAllowed(defaults, true);
        Log::setSink([this](const QString& line) { lines.append(line); });
    }
    void TearDown() override { Log::setSink({}); }
};

// With the default height and padding the zone is the top 90 pixels.
TEST_F(WindowZoneTest, GuardMovesWindowsOutOfTheZoneOnly)
{
    struct Case
    {
        const char* name;
        WindowSystem::Window window;
        QRect after;
    };
    WindowSystem::Window own = window(1, QRect(0, 10, 400, 300));
    own.pid = system.pid;
    WindowSystem::Window minimised = window(2, QRect(0, 10, 400, 300));
    minimised.minimised = true;
    WindowSystem::Window fullScreen = window(3, QRect(0, 0, 1920, 1080));
    fullScreen.fullScreen = true;
    WindowSystem::Window dock = window(4, QRect(0, 0, 1920, 40), "Panel");
    dock.ordinary = false;
    const Case cases[] = {
        { "top at the zone's bottom stays", window(10, QRect(5, 90, 400, 300)), QRect(5, 90, 400, 300) },
        { "one pixel in moves by one", window(11, QRect(5, 89, 400, 300)), QRect(5, 90, 400, 300) },
        { "size is kept", window(12, QRect(5, 0, 400, 300)), QRect(5, 90, 400, 300) },
        { "too tall: as low as the screen lets it", window(13, QRect(0, 0, 800, 1050)),
            QRect(0, 30, 800, 1050) },
        { "own window", own, own.frame },
        { "the program's name", window(14, QRect(0, 10, 400, 300), "Veyrune"), QRect(0, 10, 400, 300) },
        { "minimised", minimised, minimised.frame },
        { "full screen", fullScreen, fullScreen.frame },
        { "a dock or the desktop's own window", dock, dock.frame },
    };
    for (const Case& c : cases)
        system.listed.append(c.window);
    ZoneGuard guard(system, defaults);
    guard.enforceZone();
    for (const Case& c : cases)
        EXPECT_EQ(system.frameOf(c.window.id), c.after) << c.name;

    const qsizetype written = system.writes.size();
    guard.enforceZone();
    EXPECT_EQ(system.writes.size(), written) << "a window as low as it can go is not written again";
}

TEST_F(WindowZoneTest, GuardMeasuresAWindowAgainstTheScreenSharingMostOfIt)
{
    // The right screen stands 200 pixels lower, so its zone ends at 290.
    system.screenList = { { QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080) },
        { QRect(1920, 200, 1920, 1080), QRect(1920, 200, 1920, 1080) } };
    system.listed = { window(1, QRect(1820, 250, 200, 300)), window(2, QRect(1870, 250, 200, 300)),
        window(3, QRect(5000, -50, 200, 100)) };
    ZoneGuard(system, defaults).enforceZone();
    EXPECT_EQ(system.frameOf(1), QRect(1820, 250, 200, 300)) << "equal areas go to the first screen";
    EXPECT_EQ(system.frameOf(2), QRect(1870, 290, 200, 300));
    EXPECT_EQ(system.frameOf(3), QRect(5000, 90, 200, 100)) << "on no screen: the main one";
}

TEST_F(WindowZoneTest, GuardScalesTheZoneByEachScreensPixelsPerPoint)
{
    // A 2x monitor beside a 1x one: the 90-point zone is 180 pixels on the first.
    system.screenList = { { QRect(0, 0, 3840, 2160), QRect(0, 0, 3840, 2160), 2.0 },
        { QRect(3840, 0, 1920, 1080), QRect(3840, 0, 1920, 1080), 1.0 } };
    system.listed = { window(1, QRect(100, 100, 800, 600)), window(2, QRect(4000, 50, 800, 600)) };
    ZoneGuard(system, defaults).enforceZone();
    EXPECT_EQ(system.frameOf(1), QRect(100, 180, 800, 600));
    EXPECT_EQ(system.frameOf(2), QRect(4000, 90, 800, 600));
}

TEST_F(WindowZoneTest, GuardDoesNothingForABottomPanelOrWithoutTheOptIn)
{
    system.listed = { window(1, QRect(0, 10, 400, 300)) };
    defaults.set(QStringLiteral("timeline.position"), QStringLiteral("bottom"));
    ZoneGuard(system, defaults).enforceZone();
    EXPECT_TRUE(system.writes.isEmpty());

    defaults.set(QStringLiteral("timeline.position"), QStringLiteral("top"));
    WindowControl::setAllowed(defaults, false);
    ZoneGuard guard(system, defaults);
    guard.startMonitoring();
    guard.startMonitoring();
    EXPECT_FALSE(guard.isActive());
    EXPECT_TRUE(system.writes.isEmpty());
    EXPECT_EQ(lines.filter(QStringLiteral("[TimelineZoneGuard]")).size(), 2)
        << lines.join(u'\n').toStdString();
}

TEST_F(WindowZoneTest, GuardStartsOnceAndPassesAtOnce)
{
    system.listed = { window(1, QRect(0, 10, 400, 300)) };
    ZoneGuard guard(system, defaults);
    guard.startMonitoring();
    guard.startMonitoring();
    EXPECT_TRUE(guard.isActive());
    EXPECT_EQ(system.frameOf(1), QRect(0, 90, 400, 300));
    EXPECT_EQ(lines.filter(QStringLiteral("Started monitoring timeline zone")).size(), 1);
    guard.stopMonitoring();
    guard.stopMonitoring();
    EXPECT_FALSE(guard.isActive());
    EXPECT_EQ(lines.filter(QStringLiteral("Stopped monitoring timeline zone")).size(), 1);
    EXPECT_EQ(system.frameOf(1), QRect(0, 90, 400, 300)) << "moved windows stay";
}

TEST(OverlapResizerTest, ShrinksAnOverlappingWindowByThePanelsHeight)
{
    const QRect top(0, 0, 1920, 80);
    const QRect bottom(0, 1000, 1920, 80);
    struct Case
    {
        const char* name;
        QRect window;
        QRect panel;
        bool atTop;
        QRect cleared;
    };
    const Case cases[] = {
        { "top: from the screen's top", QRect(100, 0, 800, 600), top, true, QRect(100, 80, 800, 520) },
        { "top: under the panel, top down by its height, bottom kept", QRect(100, 20, 800, 600), top, true,
            QRect(100, 100, 800, 520) },
        { "top: not overlapping", QRect(100, 80, 800, 600), top, true, QRect(100, 80, 800, 600) },
        { "top: nothing left, moved", QRect(100, 10, 800, 50), top, true, QRect(100, 80, 800, 50) },
        { "top: as high as the panel, moved", QRect(100, 10, 800, 80), top, true, QRect(100, 80, 800, 80) },
        { "bottom: bottom up by its height, top kept", QRect(100, 500, 800, 600), bottom, false,
            QRect(100, 500, 800, 520) },
        { "bottom: not overlapping", QRect(100, 400, 800, 600), bottom, false, QRect(100, 400, 800, 600) },
        { "bottom: nothing left, moved", QRect(100, 1010, 800, 40), bottom, false, QRect(100, 960, 800, 40) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverlapResizer::clearedFrame(c.window, c.panel, c.atTop), c.cleared) << c.name;
}

TEST_F(WindowZoneTest, ResizerRestoresEachWindowsFirstFrame)
{
    WindowSystem::Window minimised = window(3, QRect(0, 0, 400, 300));
    minimised.minimised = true;
    WindowSystem::Window own = window(4, QRect(0, 0, 400, 300));
    own.pid = system.pid;
    WindowSystem::Window dock = window(5, QRect(0, 0, 1920, 40), "Panel");
    dock.ordinary = false;
    system.listed
        = { window(1, QRect(100, 20, 800, 600)), window(2, QRect(100, 400, 800, 600)), minimised, own, dock };
    OverlapResizer resizer(system, defaults);

    EXPECT_EQ(resizer.adjust(QRect(0, 0, 1920, 80), true), OverlapResizer::Outcome::Adjusted);
    EXPECT_EQ(system.frameOf(1), QRect(100, 100, 800, 520));
    EXPECT_EQ(system.frameOf(2), QRect(100, 400, 800, 600));
    EXPECT_EQ(lines.filter(QStringLiteral("[TimelineWindowManager] Found 2 overlapping windows")).size(), 1)
        << "the minimised window is counted, the program's own and the dock are not: "
        << lines.join(u'\n').toStdString();
    // A screen change makes the panel taller: the window is changed again.
    resizer.adjust(QRect(0, 0, 1920, 120), true);
    EXPECT_EQ(system.frameOf(1), QRect(100, 220, 800, 400));

    system.writes.clear();
    resizer.restore();
    ASSERT_EQ(system.writes.size(), 1);
    EXPECT_EQ(system.frameOf(1), QRect(100, 20, 800, 600));
    EXPECT_EQ(system.frameOf(3), minimised.frame);
    EXPECT_EQ(system.frameOf(4), own.frame);
    EXPECT_EQ(system.frameOf(5), dock.frame);
    EXPECT_FALSE(resizer.hasRemembered());
}

TEST_F(WindowZoneTest, ResizerWithoutTheOptInTouchesNothing)
{
    WindowControl::setAllowed(defaults, false);
    system.listed = { window(1, QRect(100, 20, 800, 600)) };
    OverlapResizer resizer(system, defaults);
    EXPECT_EQ(resizer.adjust(QRect(0, 0, 1920, 80), true), OverlapResizer::Outcome::NotAllowed);
    EXPECT_TRUE(system.writes.isEmpty());
    EXPECT_EQ(lines.size(), 1);

    WindowControl::setAllowed(defaults, true);
    system.controllable = false;
    EXPECT_EQ(resizer.adjust(QRect(0, 0, 1920, 80), true), OverlapResizer::Outcome::NotAllowed);
}

} // namespace
