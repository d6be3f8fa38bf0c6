#include "Support/QtPrinters.h"
#include "XvfbServer.h"

#include "Veyrune/Platform/Desktop/DockReservation.h"
#include "Veyrune/Platform/Desktop/X11Display.h"
#include "Veyrune/Platform/Desktop/X11WindowSystem.h"

#include <gtest/gtest.h>

namespace {

class X11WindowSystemTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start"; }

    XvfbServer server;
};

TEST_F(X11WindowSystemTest, ListsAnotherClientsWindowAndMovesIt)
{
    const std::optional<quint32> window
        = server.startClient({ QStringLiteral("--class"), QStringLiteral("Alpha") });
    ASSERT_TRUE(window);
    X11WindowSystem system(server.display());
    ASSERT_TRUE(system.canControlWindows());
    const QList<WindowSystem::Window> windows = system.windows();
    const auto found = std::find_if(
        windows.cbegin(), windows.cend(), [&](const WindowSystem::Window& w) { return w.id == *window; });
    ASSERT_NE(found, windows.cend());
    EXPECT_EQ(found->pid, server.lastClientPid());
    EXPECT_EQ(found->appName, "Alpha");
    EXPECT_EQ(found->frame, QRect(10, 10, 200, 150));
    EXPECT_FALSE(found->minimised);
    EXPECT_FALSE(found->fullScreen);
    ASSERT_EQ(system.screens().size(), 1);
    EXPECT_EQ(system.screens()[0].frame, QRect(0, 0, 1280, 1024));

    EXPECT_TRUE(system.setFrame(*window, QRect(100, 300, 400, 200)));
    EXPECT_EQ(server.geometry(*window), QRect(100, 300, 400, 200));
}

TEST_F(X11WindowSystemTest, AnUnreachableDisplayControlsNothing)
{
    X11WindowSystem system(QStringLiteral(":999"));
    EXPECT_FALSE(system.canControlWindows());
    EXPECT_TRUE(system.windows().isEmpty());
    EXPECT_FALSE(system.setFrame(1, QRect(0, 0, 10, 10)));
}

// The panel's window (here a stand-in client's) becomes a dock reserving its band.
TEST_F(X11WindowSystemTest, TheDockReservesItsBandAtEitherEdgeAndGivesItBack)
{
    const std::optional<quint32> window
        = server.startClient({ QStringLiteral("--class"), QStringLiteral("Panel") });
    ASSERT_TRUE(window);
    DockReservation dock(server.display());
    ASSERT_TRUE(dock.isAvailable());
    X11::Display display(server.display());
    const auto read = [&](X11::Atom property, xcb_atom_t type) {
        return display.cardinals(*window, display.atom(property), type);
    };

    dock.place(*window, { QRect(0, 0, 1280, 80), true, true, true, true });
    EXPECT_EQ(
        read(X11::WindowType, XCB_ATOM_ATOM), std::vector<uint32_t> { display.atom(X11::WindowTypeDock) });
    EXPECT_EQ(read(X11::StrutPartial, XCB_ATOM_CARDINAL),
        (std::vector<uint32_t> { 0, 0, 80, 0, 0, 0, 0, 0, 0, 1279, 0, 0 }));
    EXPECT_EQ(read(X11::Strut, XCB_ATOM_CARDINAL), (std::vector<uint32_t> { 0, 0, 80, 0 }));
    EXPECT_EQ(read(X11::WmState, XCB_ATOM_ATOM),
        (std::vector<uint32_t> { display.atom(X11::Above), display.atom(X11::Sticky) }));

    dock.place(*window, { QRect(0, 904, 1280, 120), false, false, false, true });
    EXPECT_EQ(read(X11::StrutPartial, XCB_ATOM_CARDINAL),
        (std::vector<uint32_t> { 0, 0, 0, 120, 0, 0, 0, 0, 0, 0, 0, 1279 }));
    EXPECT_TRUE(read(X11::WmState, XCB_ATOM_ATOM).empty());
    EXPECT_TRUE(read(X11::WmDesktop, XCB_ATOM_CARDINAL).empty()) << "on its own desktop only";

    // Reserving nothing gives the band back; on every desktop it stays.
    dock.place(*window, { QRect(0, 0, 1280, 80), true, false, true, false });
    EXPECT_TRUE(read(X11::WindowType, XCB_ATOM_ATOM).empty());
    EXPECT_TRUE(read(X11::StrutPartial, XCB_ATOM_CARDINAL).empty());
    EXPECT_EQ(read(X11::WmState, XCB_ATOM_ATOM), std::vector<uint32_t> { display.atom(X11::Sticky) });
    EXPECT_EQ(read(X11::WmDesktop, XCB_ATOM_CARDINAL), std::vector<uint32_t> { 0xFFFFFFFF });

    // A floating panel that is no dock keeps its type, above and on every desktop.
    const std::vector<uint32_t> type { display.atom(X11::WindowTypeDock) };
    display.setCardinals(*window, display.atom(X11::WindowType), XCB_ATOM_ATOM, type);
    dock.floatEverywhere(*window);
    EXPECT_EQ(read(X11::WindowType, XCB_ATOM_ATOM), type);
    EXPECT_EQ(read(X11::WmState, XCB_ATOM_ATOM),
        (std::vector<uint32_t> { display.atom(X11::Above), display.atom(X11::Sticky) }));
    EXPECT_EQ(read(X11::WmDesktop, XCB_ATOM_CARDINAL), std::vector<uint32_t> { 0xFFFFFFFF });
}

} // namespace
