#include "Platform/Desktop/XvfbServer.h"
#include "Support/QtPrinters.h"

#include "Veyrune/Platform/Desktop/WindowControl.h"
#include "Veyrune/Platform/Desktop/X11WindowSystem.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Timeline/State/ZoneGuard.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Another application's window on a real X server, in the band the panel keeps.
TEST(WindowZoneX11Test, AWindowInTheBandMovesOutOnlyOnceWindowControlIsAllowed)
{
    Log::discard();
    XvfbServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    const std::optional<quint32> window
        = server.startClient({ QStringLiteral("--class"), QStringLiteral("Editor") });
    ASSERT_TRUE(window);
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("settings.json")));
    X11WindowSystem system(server.display());
    ZoneGuard guard(system, defaults);

    guard.enforceZone();
    EXPECT_EQ(server.geometry(*window), QRect(10, 10, 200, 150));

    WindowControl::setAllowed(defaults, true);
    guard.enforceZone();
    // The band is the panel's 80 pixels and the guard's 10 of margin.
    EXPECT_EQ(server.geometry(*window), QRect(10, 90, 200, 150));
    Log::setSink({});
}

} // namespace
