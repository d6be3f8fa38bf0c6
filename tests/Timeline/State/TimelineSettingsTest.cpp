#include "Veyrune/Timeline/State/TimelineSettings.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TimelineSettingsTest, AHeightThePanelCannotShowReadsAsTheDefault)
{
    const std::pair<double, double> cases[] = {
        { 80, 80 },
        { 20, 20 },
        { 400, 400 },
        { 120.5, 120.5 },
        { 19.9, 80 },
        { 400.1, 80 },
        { 0, 80 },
        { -5, 80 },
        { std::numeric_limits<double>::quiet_NaN(), 80 },
        { std::numeric_limits<double>::infinity(), 80 },
        { 1e300, 80 },
    };
    for (const auto& [stored, read] : cases)
        EXPECT_EQ(TimelineSettings::sanitizedHeight(stored), read) << stored;
}

TEST(TimelineSettingsTest, ReadsTheStoredValuesAndDefaults)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    const TimelineSettings fresh = TimelineSettings::read(defaults);
    EXPECT_EQ(fresh.height, 80.0);
    EXPECT_TRUE(fresh.isAtTop());
    EXPECT_TRUE(fresh.autoResize);
    EXPECT_EQ(fresh.zoneExtraPadding, 10.0);

    defaults.set(QStringLiteral("timeline.height"), 1000.0);
    defaults.set(QStringLiteral("timeline.position"), QStringLiteral("bottom"));
    defaults.set(QStringLiteral("timeline.autoResize"), false);
    const TimelineSettings stored = TimelineSettings::read(defaults);
    EXPECT_EQ(stored.height, 80.0);
    EXPECT_FALSE(stored.isAtTop());
    EXPECT_FALSE(stored.autoResize);
}

} // namespace
