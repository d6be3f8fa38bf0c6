#include "SchedulingTestSupport.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Scheduling/AutoScheduler.h"
#include "Veyrune/Scheduling/ClockText.h"

#include <QTemporaryDir>

#include <limits>

// The scheduler's vocabulary: clock texts, durations, slot order, priorities.
namespace {

using namespace SchedulingTest;

TEST(ClockTextTest, WakeAndBedTimesReadAsTwoIntegersAroundAColon)
{
    const struct
    {
        std::optional<QString> text;
        std::optional<HourMinute> expected;
    } cases[] = {
        { QStringLiteral("7:05"), HourMinute { 7, 5 } },
        { QStringLiteral("07:30"), HourMinute { 7, 30 } },
        { QStringLiteral("7::30"), HourMinute { 7, 30 } },
        { QStringLiteral(":7:30:"), HourMinute { 7, 30 } },
        { QStringLiteral("25:70"), HourMinute { 25, 70 } },
        { QStringLiteral("+7:-5"), HourMinute { 7, -5 } },
        { QStringLiteral("7:30 AM"), std::nullopt },
        { QStringLiteral("730"), std::nullopt },
        { QStringLiteral("7:30:15"), std::nullopt },
        { QStringLiteral(" 7:30"), std::nullopt },
        { QStringLiteral("7:3a"), std::nullopt },
        { QStringLiteral("+:30"), std::nullopt },
        { QStringLiteral("99999999999999999999:00"), std::nullopt },
        { QString(), std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        const auto parsed = parseHourMinute(c.text);
        EXPECT_EQ(parsed, c.expected) << c.text.value_or(QStringLiteral("<absent>")).toStdString();
    }
}

TEST(ClockTextTest, ClockTimesMustNameARealTimeOfDay)
{
    const struct
    {
        const char* text;
        std::optional<HourMinute> expected;
    } cases[] = {
        { "7:5", HourMinute { 7, 5 } },
        { "09::00", HourMinute { 9, 0 } },
        { "23:59", HourMinute { 23, 59 } },
        { "0:00", HourMinute { 0, 0 } },
        { ":30", std::nullopt },
        { "24:00", std::nullopt },
        { "12:60", std::nullopt },
        { "-1:00", std::nullopt },
        { "9", std::nullopt },
        { "9:00:00", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseClockTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(AutoSchedulerTypesTest, DurationIsValueTimesUnitOrTheDefault)
{
    const AutoScheduler scheduler({}, berlin);
    const struct
    {
        const char* name;
        std::optional<qint64> value;
        std::optional<QString> unit;
        qint64 expected;
    } cases[] = {
        { "minutes", 90, QStringLiteral("minutes"), 90 },
        { "hours in capitals", 2, QStringLiteral("HOURS"), 120 },
        { "a day is eight hours", 1, QStringLiteral("days"), 480 },
        { "weeks are not understood", 3, QStringLiteral("weeks"), 60 },
        { "custom is not understood", 3, QStringLiteral("custom"), 60 },
        { "no unit", 45, std::nullopt, 60 },
        { "no value", std::nullopt, QStringLiteral("minutes"), 60 },
        { "zero is no duration", 0, QStringLiteral("minutes"), 60 },
        { "a negative amount is no duration", -30, QStringLiteral("hours"), 60 },
        { "the largest amount in days that fits", std::numeric_limits<qint64>::max() / 480,
            QStringLiteral("days"), std::numeric_limits<qint64>::max() / 480 * 480 },
        { "an amount whose minutes do not fit", std::numeric_limits<qint64>::max() / 60 + 1,
            QStringLiteral("hours"), 60 },
        { "the most negative amount", std::numeric_limits<qint64>::min(), QStringLiteral("hours"), 60 },
    };
    for (const auto& c : cases) {
        FakeItem item;
        item.durationValue = c.value;
        item.durationUnit = c.unit;
        EXPECT_EQ(scheduler.durationMinutes(item), c.expected) << c.name;
    }
}

TEST(AutoSchedulerTypesTest, AnUnusableDefaultDurationFallsBackToAnHour)
{
    AutoSchedulingPreferences preferences;
    preferences.defaultTaskDurationMinutes = 25;
    EXPECT_EQ(AutoScheduler(preferences, berlin).durationMinutes(FakeItem {}), 25);
    preferences.defaultTaskDurationMinutes = 0;
    EXPECT_EQ(AutoScheduler(preferences, berlin).durationMinutes(FakeItem {}), 60);
    preferences.defaultTaskDurationMinutes = -15;
    EXPECT_EQ(AutoScheduler(preferences, berlin).durationMinutes(FakeItem {}), 60);
}

TEST(AutoSchedulerTypesTest, SlotsOrderByScoreHighestFirst)
{
    const QDateTime start = at(2026, 3, 2, 9, 0);
    const TimeSlot high { QUuid::createUuid(), start, start.addSecs(3600), 150 };
    const TimeSlot low { QUuid::createUuid(), start, start.addSecs(3600), 120 };
    EXPECT_TRUE(high < low);
    EXPECT_FALSE(low < high);
    EXPECT_TRUE(low > high);
    EXPECT_TRUE(high <= low);
    EXPECT_TRUE(low >= high);

    const TimeSlot first { QUuid::createUuid(), start, start.addSecs(3600), 100 };
    TimeSlot second = first;
    second.id = QUuid::createUuid();
    EXPECT_FALSE(first < second);
    EXPECT_FALSE(second < first);
    EXPECT_TRUE(first <= second && second <= first);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, TimeSlot(first));
}

TEST(AutoSchedulerTypesTest, MadeSlotsGetFreshIds)
{
    EXPECT_NE(TimeSlot {}.id, TimeSlot {}.id);
}

TEST(AutoSchedulerTypesTest, MissingPriorityComparesAsFive)
{
    const auto task = [](std::optional<qint64> priority) {
        auto made = std::make_unique<LocalTask>(QUuid::createUuid(), QStringLiteral("t"), std::nullopt);
        made->setPriority(priority);
        return made;
    };
    const auto two = task(2);
    const auto none = task(std::nullopt);
    const auto five = task(5);
    EXPECT_TRUE(AutoScheduler::compareTaskPriority(*two, *five));
    EXPECT_FALSE(AutoScheduler::compareTaskPriority(*five, *two));
    EXPECT_FALSE(AutoScheduler::compareTaskPriority(*none, *five));
    EXPECT_FALSE(AutoScheduler::compareTaskPriority(*five, *none));

    LocalGoal urgent(QUuid::createUuid(), QStringLiteral("g"), std::nullopt);
    LocalGoal later(QUuid::createUuid(), QStringLiteral("g"), std::nullopt);
    urgent.setPriority(0);
    later.setPriority(6);
    EXPECT_TRUE(AutoScheduler::compareGoalPriority(urgent, later));
    EXPECT_FALSE(AutoScheduler::compareGoalPriority(
        later, LocalGoal(QUuid::createUuid(), QStringLiteral("g"), std::nullopt)));
}

TEST(AutoSchedulerTypesTest, PreferencesComeFromTheSettingsWithTheirDefaults)
{
    QTemporaryDir dir;
    UserDefaults settings(dir.filePath(QStringLiteral("settings.json")));
    const AutoSchedulingPreferences defaults = AutoSchedulingPreferences::fromSettings(settings);
    EXPECT_TRUE(defaults.isEnabled);
    EXPECT_EQ(defaults.workingHoursStart, 9);
    EXPECT_EQ(defaults.workingHoursEnd, 17);
    EXPECT_EQ(defaults.defaultTaskDurationMinutes, 60);
    EXPECT_EQ(defaults.bufferBetweenTasksMinutes, 15);
    EXPECT_TRUE(defaults.preferMorningForHighPriority);
    EXPECT_TRUE(defaults.avoidLateAfternoon);
    EXPECT_FALSE(defaults.wakeTime);
    EXPECT_FALSE(defaults.bedTime);

    settings.set(QStringLiteral("calendar.autoScheduleEnabled"), false);
    settings.set(QStringLiteral("calendar.workingHoursStart"), 8);
    settings.set(QStringLiteral("calendar.workingHoursEnd"), QStringLiteral("18"));
    settings.set(QStringLiteral("calendar.defaultTaskDurationMinutes"), 45);
    settings.set(QStringLiteral("profile.wakeTime"), QStringLiteral("06:30"));
    settings.set(QStringLiteral("profile.bedTime"), QStringLiteral("23:15"));
    const AutoSchedulingPreferences stored = AutoSchedulingPreferences::fromSettings(settings);
    EXPECT_FALSE(stored.isEnabled);
    EXPECT_EQ(stored.workingHoursStart, 8);
    EXPECT_EQ(stored.workingHoursEnd, 17) << "a text is not an hour";
    EXPECT_EQ(stored.defaultTaskDurationMinutes, 45);
    EXPECT_EQ(stored.wakeTime, "06:30");
    EXPECT_EQ(stored.bedTime, "23:15");
    EXPECT_EQ(stored.bufferBetweenTasksMinutes, 15);
}

} // namespace
