#include "SchedulingTestSupport.h"

#include "Veyrune/Scheduling/AutoScheduler.h"

#include <limits>

// How well a slot suits an item, and which slot an item gets.
namespace {

using namespace SchedulingTest;

TimeSlot slotAt(const QDateTime& start, qint64 minutes)
{
    return { QUuid::createUuid(), start, start.addSecs(minutes * 60), 0 };
}

FakeItem itemWith(std::optional<qint64> priority, std::optional<QString> timeOfDay = std::nullopt)
{
    FakeItem item;
    item.priorityValue = priority;
    item.timeOfDay = std::move(timeOfDay);
    return item;
}

struct ScoreCase
{
    const char* name;
    FakeItem item;
    // The slot's start; it lasts 90 minutes, which a 60-minute item fills snugly (+15).
    QDateTime start;
    double expected;
    bool avoidLateAfternoon = true;
};

void PrintTo(const ScoreCase& c, std::ostream* out)
{
    *out << c.name;
}

// Two days before the slots of the table: no nearness bonus either way.
const QDateTime twoDaysBefore = at(2026, 3, 2, 6, 0);

class SlotScore : public SchedulingFixture, public testing::WithParamInterface<ScoreCase>
{ };

TEST_P(SlotScore, AddsHourFitAndNearness)
{
    const ScoreCase& c = GetParam();
    Clock::setNow(twoDaysBefore);
    AutoSchedulingPreferences preferences;
    preferences.avoidLateAfternoon = c.avoidLateAfternoon;
    const AutoScheduler scheduler(preferences, berlin);
    EXPECT_EQ(scheduler.scoreSlot(slotAt(c.start, 90), c.item, 60), c.expected);
}

FakeItem customItem(const QDateTime& start, std::optional<QDateTime> end)
{
    FakeItem item = itemWith(4, QStringLiteral("custom"));
    item.customStart = start;
    item.customEnd = std::move(end);
    return item;
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotScore,
    testing::Values(
        ScoreCase { "urgent at 9 prefers the morning", itemWith(2), at(2026, 3, 4, 9, 0), 150 + 15 },
        ScoreCase { "urgent at 13", itemWith(2), at(2026, 3, 4, 13, 0), 100 + 15 },
        ScoreCase { "urgent at 15", itemWith(2), at(2026, 3, 4, 15, 0), 110 + 15 },
        ScoreCase { "urgent at 17 is late afternoon", itemWith(2), at(2026, 3, 4, 17, 0), 80 + 15 },
        ScoreCase { "urgent at 8 is neutral", itemWith(2), at(2026, 3, 4, 8, 0), 100 + 15 },
        ScoreCase { "ordinary at 9", itemWith(4), at(2026, 3, 4, 9, 0), 120 + 15 },
        ScoreCase { "no priority counts as five", itemWith(std::nullopt), at(2026, 3, 4, 10, 0), 120 + 15 },
        ScoreCase { "late afternoon allowed", itemWith(4), at(2026, 3, 4, 17, 0), 100 + 15, false },
        ScoreCase { "late evening allowed", itemWith(4), at(2026, 3, 4, 23, 0), 100 + 15, false },
        ScoreCase { "an empty time of day is none", itemWith(4, QString()), at(2026, 3, 4, 9, 0), 120 + 15 },
        ScoreCase {
            "morning at 11", itemWith(4, QStringLiteral("morning")), at(2026, 3, 4, 11, 0), 200 + 15 },
        ScoreCase { "morning at 12", itemWith(4, QStringLiteral("morning")), at(2026, 3, 4, 12, 0), 20 + 15 },
        ScoreCase { "time of day in capitals", itemWith(4, QStringLiteral("Evening")), at(2026, 3, 4, 18, 0),
            200 + 15 },
        ScoreCase { "early morning at 5", itemWith(4, QStringLiteral("early_morning")), at(2026, 3, 4, 5, 0),
            200 + 15 },
        ScoreCase { "early morning at 6", itemWith(4, QStringLiteral("earlyMorning")), at(2026, 3, 4, 6, 0),
            20 + 15 },
        ScoreCase { "late night at 0:30", itemWith(4, QStringLiteral("late_night")), at(2026, 3, 4, 0, 30),
            200 + 15 },
        ScoreCase { "an unknown time of day never matches", itemWith(4, QStringLiteral("brunch")),
            at(2026, 3, 4, 11, 0), 20 + 15 },
        ScoreCase { "custom window includes its start hour",
            customItem(at(2026, 3, 1, 9, 0), at(2026, 3, 1, 17, 30)), at(2026, 3, 4, 16, 45), 200 + 15 },
        ScoreCase { "custom window ends at its end hour",
            customItem(at(2026, 3, 1, 9, 0), at(2026, 3, 1, 17, 30)), at(2026, 3, 4, 17, 0), 20 + 15 },
        ScoreCase { "custom window across midnight matches nothing",
            customItem(at(2026, 3, 1, 22, 0), at(2026, 3, 2, 2, 0)), at(2026, 3, 4, 23, 0), 20 + 15 },
        ScoreCase { "custom without an end has no hours", customItem(at(2026, 3, 1, 9, 0), std::nullopt),
            at(2026, 3, 4, 10, 0), 20 + 15 }),
    [](const auto& info) { return rowName(info.param.name); });

TEST_F(SchedulingFixture, TimeOfDayScoresAreLogged)
{
    Clock::setNow(twoDaysBefore);
    const AutoScheduler scheduler({}, berlin);
    (void)scheduler.scoreSlot(slotAt(at(2026, 3, 4, 11, 0), 90), itemWith(4, QStringLiteral("morning")), 60);
    (void)scheduler.scoreSlot(slotAt(at(2026, 3, 4, 12, 0), 90), itemWith(4, QStringLiteral("morning")), 60);
    (void)scheduler.scoreSlot(
        slotAt(at(2026, 3, 4, 12, 0), 90), customItem(at(2026, 3, 1, 9, 0), std::nullopt), 60);
    (void)scheduler.scoreSlot(
        slotAt(at(2026, 3, 4, 12, 0), 90), customItem(at(2026, 3, 1, 9, 0), at(2026, 3, 1, 17, 0)), 60);
    (void)scheduler.scoreSlot(slotAt(at(2026, 3, 4, 12, 0), 90), itemWith(4), 60);
    EXPECT_EQ(lines,
        QStringList({
            "  Slot at 2026-03-04 10:00:00 +0000 (hour 11): MATCHES 'morning' - score bonus +100",
            "  Slot at 2026-03-04 11:00:00 +0000 (hour 12): DOESN'T MATCH 'morning' - score penalty -80",
            "  Slot at 2026-03-04 11:00:00 +0000 (hour 12): DOESN'T MATCH 'custom' - score penalty -80",
        }));
}

TEST_F(SchedulingFixture, FitRewardsSnugSlotsAndPunishesLooseOnes)
{
    Clock::setNow(twoDaysBefore);
    const AutoScheduler scheduler({}, berlin);
    const QDateTime start = at(2026, 3, 4, 13, 0);
    const struct
    {
        qint64 minutes;
        double fit;
    } cases[] = { { 60, 15 }, { 90, 15 }, { 91, 0 }, { 120, 0 }, { 121, -10 }, { 59, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(scheduler.scoreSlot(slotAt(start, c.minutes), itemWith(4), 60), 100 + c.fit) << c.minutes;
}

TEST_F(SchedulingFixture, NearnessCountsWholeDaysByTheClock)
{
    const AutoScheduler scheduler({}, berlin);
    const struct
    {
        const char* name;
        QDateTime now;
        QDateTime start;
        int priority;
        double nearness;
    } cases[] = {
        { "13 hours ahead is today", at(2026, 3, 2, 20, 0), at(2026, 3, 3, 9, 0), 1, 25 },
        { "one day ahead, urgent", at(2026, 3, 2, 8, 0), at(2026, 3, 3, 9, 0), 3, 25 },
        { "one day ahead, not urgent", at(2026, 3, 2, 8, 0), at(2026, 3, 3, 9, 0), 4, 0 },
        { "two days ahead, urgent", at(2026, 3, 2, 8, 0), at(2026, 3, 4, 9, 0), 1, 0 },
        { "four days ahead", at(2026, 3, 2, 8, 0), at(2026, 3, 6, 9, 0), 1, -8 },
        { "ten days ahead", at(2026, 3, 2, 8, 0), at(2026, 3, 12, 9, 0), 5, -20 },
        { "four days across the spring change", at(2026, 3, 26, 9, 0), at(2026, 3, 30, 9, 0), 5, -8 },
        { "a slot in the past, urgent", at(2026, 3, 5, 8, 0), at(2026, 3, 2, 9, 0), 2, 25 },
    };
    for (const auto& c : cases) {
        Clock::setNow(c.now);
        // 13:00 is a neutral hour for every priority; 90 minutes fit a 60-minute item (+15).
        const QDateTime start = c.start.addSecs(4 * 3600);
        EXPECT_EQ(scheduler.scoreSlot(slotAt(start, 90), itemWith(c.priority), 60), 100 + 15 + c.nearness)
            << c.name;
    }
}

TEST_F(SchedulingFixture, BestSlotIsCutToDurationAndBuffer)
{
    Clock::setNow(twoDaysBefore);
    const AutoScheduler scheduler({}, berlin);
    const FakeItem item = itemWith(4);

    const TimeSlot exact = slotAt(at(2026, 3, 4, 13, 0), 60);
    const auto whole = scheduler.findBestSlot(item, { exact });
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->startTime, exact.startTime);
    EXPECT_EQ(whole->endTime, exact.endTime);
    EXPECT_NE(whole->id, exact.id);
    EXPECT_EQ(whole->score, 115);

    const TimeSlot roomy = slotAt(at(2026, 3, 4, 13, 0), 120);
    const auto cut = scheduler.findBestSlot(item, { roomy });
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->startTime, roomy.startTime);
    EXPECT_EQ(cut->endTime, roomy.startTime.addSecs(75 * 60));
}

TEST_F(SchedulingFixture, EqualScoresGoToTheEarlierSlotInTheList)
{
    Clock::setNow(twoDaysBefore);
    const AutoScheduler scheduler({}, berlin);
    const TimeSlot later = slotAt(at(2026, 3, 5, 13, 0), 90);
    const TimeSlot earlier = slotAt(at(2026, 3, 4, 13, 0), 90);
    const auto chosen = scheduler.findBestSlot(itemWith(4), { later, earlier });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->startTime, later.startTime);
}

TEST_F(SchedulingFixture, SlotsShorterThanTheItemAreNeverScored)
{
    Clock::setNow(twoDaysBefore);
    const AutoScheduler scheduler({}, berlin);
    FakeItem item = itemWith(4, QStringLiteral("afternoon"));
    item.durationValue = 45;
    item.durationUnit = QStringLiteral("minutes");
    const TimeSlot shortSlot = slotAt(at(2026, 3, 4, 13, 0), 30);
    const TimeSlot longer = slotAt(at(2026, 3, 4, 15, 0), 50);
    const auto chosen = scheduler.findBestSlot(item, { shortSlot, longer });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->startTime, longer.startTime);
    EXPECT_EQ(lines.size(), 1);

    EXPECT_FALSE(scheduler.findBestSlot(item, { shortSlot }));
    EXPECT_FALSE(scheduler.findBestSlot(item, {}));
}

TEST_F(SchedulingFixture, UnusableDurationsStillGiveSlotsThatEndAfterTheyStart)
{
    Clock::setNow(twoDaysBefore);
    const struct
    {
        const char* name;
        qint64 value;
        const char* unit;
        qint64 buffer;
        qint64 expectedMinutes;
    } cases[] = {
        { "negative amount takes the default", -90, "minutes", 15, 75 },
        { "zero takes the default", 0, "hours", 15, 75 },
        { "negative buffer counts as none", 30, "minutes", -45, 30 },
        { "duration too long for any slot", std::numeric_limits<qint64>::max() / 480, "days", 15, -1 },
    };
    for (const auto& c : cases) {
        AutoSchedulingPreferences preferences;
        preferences.bufferBetweenTasksMinutes = c.buffer;
        const AutoScheduler scheduler(preferences, berlin);
        FakeItem item = itemWith(4);
        item.durationValue = c.value;
        item.durationUnit = QString::fromLatin1(c.unit);
        const TimeSlot slot = slotAt(at(2026, 3, 4, 13, 0), 600);
        const auto chosen = scheduler.findBestSlot(item, { slot });
        if (c.expectedMinutes < 0) {
            EXPECT_FALSE(chosen) << c.name;
            continue;
        }
        ASSERT_TRUE(chosen) << c.name;
        EXPECT_EQ(chosen->startTime.secsTo(chosen->endTime), c.expectedMinutes * 60) << c.name;
    }
}

TEST(HourMatchTest, EachTimeOfDayAcceptsItsHours)
{
    const struct
    {
        const char* timeOfDay;
        int first;
        int last;
    } rows[] = {
        { "early_morning", 4, 5 },
        { "earlymorning", 4, 5 },
        { "morning", 6, 11 },
        { "afternoon", 12, 16 },
        { "evening", 17, 20 },
        { "night", 21, 23 },
        { "late_night", 0, 3 },
        { "LateNight", 0, 3 },
    };
    for (const auto& row : rows) {
        for (int hour = 0; hour < 24; ++hour) {
            EXPECT_EQ(AutoScheduler::hourMatchesTimeOfDay(QString::fromLatin1(row.timeOfDay), hour),
                hour >= row.first && hour <= row.last)
                << row.timeOfDay << " at " << hour;
        }
    }
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_FALSE(AutoScheduler::hourMatchesTimeOfDay(QStringLiteral("custom"), hour));
}

} // namespace
