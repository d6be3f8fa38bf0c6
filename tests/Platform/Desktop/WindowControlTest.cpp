#include "Veyrune/Platform/Desktop/WindowControl.h"
#include "Veyrune/Platform/Desktop/UnavailableWindowSystem.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WindowControlTest, AnUnavailableSessionMovesNothingWhateverTheOptInAndSaysSoOnce)
{
    QStringList lines;
    Log::setSink([&](const QString& line) { lines.append(line); });
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    UnavailableWindowSystem system(QStringLiteral("Wayland"));

    EXPECT_FALSE(WindowControl::isAllowed(system, defaults));
    WindowControl::setAllowed(defaults, true);
    EXPECT_FALSE(WindowControl::isAllowed(system, defaults));
    EXPECT_TRUE(system.windows().isEmpty());
    EXPECT_FALSE(system.setFrame(7, QRect(0, 0, 10, 10)));
    EXPECT_FALSE(system.setFrame(8, QRect(0, 0, 10, 10)));
    Log::setSink({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("window control is not available on Wayland")));
}

} // namespace
