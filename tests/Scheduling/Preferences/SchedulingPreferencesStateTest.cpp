#include "Veyrune/Scheduling/Preferences/State/SchedulingPreferencesState.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A server with nothing on it, answering at once.
UnavailableBlockMirror emptyServer()
{
    return { []() -> QCoro::Task<std::optional<QList<RemoteUnavailableBlock>>> {
                co_return QList<RemoteUnavailableBlock> {};
            },
        [](QList<UnavailableBlockChange>) -> QCoro::Task<BackendResult<void>> {
            co_return BackendResult<void> {};
        } };
}

class SchedulingPreferencesStateTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    SchedulingPreferencesState state { defaults, emptyServer() };
    const QStringList sixKeys { "profile.wakeTime", "profile.bedTime", "profile.timeZoneId",
        "profile.autoDetectTimeZone", "profile.use24HourFormat", "calendar.defaultTaskDurationMinutes" };
};

TEST_F(SchedulingPreferencesStateTest, TheFirstOpeningShowsDefaultsAndWritesNone)
{
    defaults.set(QStringLiteral("profile.unavailableBlocks"), QByteArray("[]"));
    state.appear();
    for (const QString& key : sixKeys)
        EXPECT_FALSE(defaults.contains(key)) << key.toStdString();
    EXPECT_EQ(state.shownWakeTime(), QTime(7, 30));
    EXPECT_EQ(state.shownBedTime(), QTime(22, 30));
    EXPECT_EQ(state.shownTimeZoneId(), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    EXPECT_EQ(state.values().defaultScheduleDurationMinutes, 60);
    EXPECT_TRUE(state.values().autoDetectTimeZone);
}

TEST_F(SchedulingPreferencesStateTest, TheClockFlagWritesAllSixAndRemovesAnUnsetWakeTime)
{
    defaults.set(QStringLiteral("profile.wakeTime"), 7);
    state.appear();
    state.setUse24HourFormat(true);
    EXPECT_FALSE(defaults.contains(QStringLiteral("profile.wakeTime"))) << "a number is no wake time";
    EXPECT_FALSE(defaults.contains(QStringLiteral("profile.bedTime")));
    EXPECT_EQ(defaults.string(QStringLiteral("profile.timeZoneId")),
        QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    EXPECT_EQ(defaults.boolean(QStringLiteral("profile.autoDetectTimeZone")), true);
    EXPECT_EQ(defaults.boolean(QStringLiteral("profile.use24HourFormat")), true);
    EXPECT_EQ(defaults.integer(QStringLiteral("calendar.defaultTaskDurationMinutes")), 60);
}

TEST_F(SchedulingPreferencesStateTest, StoredTimesReadInEitherClockAndAreWrittenAsTwentyFourHour)
{
    const struct
    {
        std::optional<QString> text;
        std::optional<QTime> time;
    } cases[] {
        { QStringLiteral("07:30"), QTime(7, 30) },
        { QStringLiteral("7:30 AM"), QTime(7, 30) },
        { QStringLiteral(" 7:30 PM\n"), QTime(19, 30) },
        { QStringLiteral("12:05 AM"), QTime(0, 5) },
        { QStringLiteral("00:05"), QTime(0, 5) },
        { QStringLiteral("25:00"), std::nullopt },
        { QStringLiteral("  "), std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchedulingPreferencesState::parseStoredTime(c.text), c.time)
            << c.text.value_or("none").toStdString();
    EXPECT_EQ(SchedulingPreferencesState::formatClockTime(QTime(0, 5)), u"00:05");

    defaults.set(QStringLiteral("profile.wakeTime"), QStringLiteral("7:30 AM"));
    state.appear();
    EXPECT_EQ(state.shownWakeTime(), QTime(7, 30));
    EXPECT_EQ(defaults.string(QStringLiteral("profile.wakeTime")), u"7:30 AM") << "shown, not rewritten";
    state.setWakeTime(QTime(7, 45));
    EXPECT_EQ(defaults.string(QStringLiteral("profile.wakeTime")), u"07:45");
}

TEST_F(SchedulingPreferencesStateTest, AChosenZoneIsKeptButShownOnlyWhileNotFollowingTheSystem)
{
    state.appear();
    state.setTimeZoneId(QStringLiteral("Asia/Tokyo"));
    EXPECT_FALSE(defaults.contains(QStringLiteral("profile.timeZoneId"))) << "no choice while following";
    state.setAutoDetectTimeZone(false);
    state.setTimeZoneId(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(state.shownTimeZoneId(), u"Asia/Tokyo");
    state.setAutoDetectTimeZone(true);
    EXPECT_EQ(defaults.string(QStringLiteral("profile.timeZoneId")), u"Asia/Tokyo");
    EXPECT_EQ(state.shownTimeZoneId(), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
}

TEST_F(SchedulingPreferencesStateTest, TheZoneListHoldsUtcAndEveryIdOnce)
{
    const QStringList zones = SchedulingPreferencesState::timeZones();
    EXPECT_EQ(zones.count(QStringLiteral("UTC")), 1);
    EXPECT_TRUE(zones.contains(QStringLiteral("Europe/Berlin")));
    QStringList unique = zones;
    unique.removeDuplicates();
    EXPECT_EQ(unique.size(), zones.size());
    EXPECT_TRUE(std::is_sorted(zones.begin(), zones.end()));
}

} // namespace
