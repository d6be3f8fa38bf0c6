#include "SchedulingTestSupport.h"

#include "Veyrune/Scheduling/AutoScheduler.h"

// The free weekday time between wake and bed time, around busy items.
namespace {

using namespace SchedulingTest;

struct SearchCase
{
    const char* name;
    std::optional<QString> wake;
    std::optional<QString> bed;
    QDateTime now;
    QDateTime start;
    QDateTime end;
    QList<CalendarEventItem> busy;
    // "start – end" in the case's zone.
    QStringList expected;
    QTimeZone zone = berlin;
};

void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << c.name;
}

QStringList describe(const QList<TimeSlot>& slots, const QTimeZone& zone)
{
    QStringList texts;
    for (const TimeSlot& slot : slots)
        texts.append(local(slot.startTime, zone) + QStringLiteral(" – ") + local(slot.endTime, zone));
    return texts;
}

class FreeSlotSearch : public SchedulingFixture, public testing::WithParamInterface<SearchCase>
{ };

TEST_P(FreeSlotSearch, FindsTheFreeTimeOfEachWeekday)
{
    const SearchCase& c = GetParam();
    Clock::setNow(c.now);
    AutoSchedulingPreferences preferences;
    preferences.wakeTime = c.wake;
    preferences.bedTime = c.bed;
    const AutoScheduler scheduler(preferences, c.zone);

    const QList<TimeSlot> slots = scheduler.findAvailableSlots(c.start, c.end, c.busy);
    EXPECT_EQ(describe(slots, c.zone), c.expected);
    for (const TimeSlot& slot : slots)
        EXPECT_EQ(slot.score, 0);
}

const QString seven = QStringLiteral("7:00");
// Sunday evening: the Monday of the tables is not yet today.
const QDateTime sunday = at(2026, 3, 1, 20, 0);
const QDateTime monday = at(2026, 3, 2, 0, 0);
const QDateTime mondayNoon = at(2026, 3, 2, 12, 0);

INSTANTIATE_TEST_SUITE_P(Cases, FreeSlotSearch,
    testing::Values(SearchCase { "no wake or bed time: 6:00 to midnight", {}, {}, sunday, monday, mondayNoon,
                        {}, { "2026-03-02 06:00 – 2026-03-03 00:00" } },
        SearchCase { "wake 7:00 and bed 23:00", seven, QStringLiteral("23:00"), sunday, monday, mondayNoon,
            {}, { "2026-03-02 07:00 – 2026-03-02 23:00" } },
        SearchCase { "bed 1:30 crosses midnight", seven, QStringLiteral("1:30"), sunday, monday, mondayNoon,
            {}, { "2026-03-02 07:00 – 2026-03-03 01:30" } },
        SearchCase { "wake 22:00 and bed 7:00 leave no window", QStringLiteral("22:00"), seven, sunday,
            monday, mondayNoon, {}, {} },
        SearchCase { "bed 6:30 before wake 7:00 leaves no window", seven, QStringLiteral("6:30"), sunday,
            monday, mondayNoon, {}, {} },
        SearchCase { "wake 0:00 without bed time leaves no window", QStringLiteral("0:00"), {}, sunday,
            monday, mondayNoon, {}, {} },
        SearchCase { "an hour that names no time forms no day", QStringLiteral("25:00"), {}, sunday, monday,
            mondayNoon, {}, {} },
        SearchCase { "today starts at the next half hour", {}, {}, at(2026, 3, 2, 14, 10), monday, mondayNoon,
            {}, { "2026-03-02 14:30 – 2026-03-03 00:00" } },
        SearchCase { "one minute past the half hour waits for the full hour", {}, {}, at(2026, 3, 2, 14, 31),
            monday, mondayNoon, {}, { "2026-03-02 15:00 – 2026-03-03 00:00" } },
        SearchCase { "seconds into a full hour round down to it", {}, {}, at(2026, 3, 2, 14, 0).addSecs(40),
            monday, mondayNoon, {}, { "2026-03-02 14:00 – 2026-03-03 00:00" } },
        SearchCase { "23:45 rounds to the next midnight", {}, QStringLiteral("1:30"), at(2026, 3, 2, 23, 45),
            monday, mondayNoon, {}, { "2026-03-03 00:00 – 2026-03-03 01:30" } },
        SearchCase { "after bed time the search goes on with the next day", seven, QStringLiteral("23:00"),
            at(2026, 3, 2, 23, 30), monday, at(2026, 3, 3, 12, 0), {},
            { "2026-03-03 07:00 – 2026-03-03 23:00" } },
        SearchCase { "a weekend has no slots", seven, QStringLiteral("23:00"), at(2026, 2, 27, 20, 0),
            at(2026, 2, 28, 0, 0), at(2026, 3, 1, 23, 0), {}, {} },
        SearchCase { "a day before today is searched from its wake time", seven, QStringLiteral("23:00"),
            at(2026, 3, 3, 10, 0), at(2026, 3, 2, 8, 0), at(2026, 3, 2, 8, 0), {},
            { "2026-03-02 07:00 – 2026-03-02 23:00" } },
        SearchCase { "an end at 09:00 includes that whole weekday", seven, QStringLiteral("23:00"), sunday,
            monday, at(2026, 3, 3, 9, 0), {},
            { "2026-03-02 07:00 – 2026-03-02 23:00", "2026-03-03 07:00 – 2026-03-03 23:00" } },
        SearchCase { "an item without an end blocks one hour", seven, QStringLiteral("23:00"), sunday, monday,
            mondayNoon, { busy(at(2026, 3, 2, 10, 0), std::nullopt) },
            { "2026-03-02 07:00 – 2026-03-02 10:00", "2026-03-02 11:00 – 2026-03-02 23:00" } },
        SearchCase { "a gap one second short of 30 minutes is dropped", seven, QStringLiteral("23:00"),
            sunday, monday, mondayNoon,
            { busy(at(2026, 3, 2, 7, 0), at(2026, 3, 2, 9, 0)),
                busy(at(2026, 3, 2, 9, 30).addSecs(-1), at(2026, 3, 2, 12, 0)),
                busy(at(2026, 3, 2, 12, 30), at(2026, 3, 2, 23, 0)) },
            { "2026-03-02 12:00 – 2026-03-02 12:30" } },
        SearchCase { "overlapping and nested items block as one", seven, QStringLiteral("23:00"), sunday,
            monday, mondayNoon,
            { busy(at(2026, 3, 2, 13, 0), at(2026, 3, 2, 15, 0)),
                busy(at(2026, 3, 2, 9, 0), at(2026, 3, 2, 12, 0)),
                busy(at(2026, 3, 2, 10, 0), at(2026, 3, 2, 11, 0)),
                busy(at(2026, 3, 2, 11, 30), at(2026, 3, 2, 13, 30)) },
            { "2026-03-02 07:00 – 2026-03-02 09:00", "2026-03-02 15:00 – 2026-03-02 23:00" } },
        SearchCase { "an item from the evening before blocks the morning", seven, QStringLiteral("23:00"),
            sunday, monday, mondayNoon, { busy(at(2026, 3, 1, 22, 0), at(2026, 3, 2, 9, 0)) },
            { "2026-03-02 09:00 – 2026-03-02 23:00" } },
        SearchCase { "an item after the crossed midnight blocks the window's end", seven,
            QStringLiteral("1:30"), sunday, monday, mondayNoon,
            { busy(at(2026, 3, 3, 0, 30), at(2026, 3, 3, 1, 0)) },
            { "2026-03-02 07:00 – 2026-03-03 00:30", "2026-03-03 01:00 – 2026-03-03 01:30" } },
        SearchCase { "an item that ends before it starts takes no time", seven, QStringLiteral("23:00"),
            sunday, monday, mondayNoon,
            { busy(at(2026, 3, 2, 10, 34), at(2026, 3, 2, 10, 27)),
                busy(at(2026, 3, 2, 12, 0), at(2026, 3, 2, 13, 0)) },
            { "2026-03-02 07:00 – 2026-03-02 10:34", "2026-03-02 10:34 – 2026-03-02 12:00",
                "2026-03-02 13:00 – 2026-03-02 23:00" } },
        SearchCase { "an item begun before today's start moves the first gap to its end", {},
            QStringLiteral("23:00"), at(2026, 3, 2, 10, 10), monday, mondayNoon,
            { busy(at(2026, 3, 2, 9, 0), at(2026, 3, 2, 11, 0)) },
            { "2026-03-02 11:00 – 2026-03-02 23:00" } },
        SearchCase { "the gap before an item after bed time ends at bed time", seven, QStringLiteral("22:00"),
            sunday, monday, mondayNoon, { busy(at(2026, 3, 2, 22, 30), at(2026, 3, 2, 23, 0)) },
            { "2026-03-02 07:00 – 2026-03-02 22:00" } },
        SearchCase { "a wake time the clocks skip becomes the next existing time", QStringLiteral("2:30"),
            QStringLiteral("5:00"), at(2026, 3, 26, 20, 0, jerusalem), at(2026, 3, 27, 0, 0, jerusalem),
            at(2026, 3, 27, 12, 0, jerusalem), {}, { "2026-03-27 03:00 – 2026-03-27 05:00" }, jerusalem },
        SearchCase { "a window across the change keeps its clock times", QStringLiteral("1:00"),
            QStringLiteral("5:00"), at(2026, 3, 26, 20, 0, jerusalem), at(2026, 3, 27, 0, 0, jerusalem),
            at(2026, 3, 27, 12, 0, jerusalem),
            { busy(at(2026, 3, 27, 1, 45, jerusalem), at(2026, 3, 27, 3, 15, jerusalem)) },
            { "2026-03-27 01:00 – 2026-03-27 01:45", "2026-03-27 03:15 – 2026-03-27 05:00" }, jerusalem }),
    [](const auto& info) { return rowName(info.param.name); });

TEST_F(SchedulingFixture, GapsOfOneWindowNeedThirtyMinutesAndStayInside)
{
    const AutoScheduler scheduler({}, berlin);
    const QDateTime from = at(2026, 3, 2, 9, 0);
    const QDateTime to = at(2026, 3, 2, 12, 0);
    const QList<TimeSlot> gaps = scheduler.findGapSlots(from, to,
        { busy(at(2026, 3, 2, 11, 0), at(2026, 3, 2, 13, 0)),
            busy(at(2026, 3, 2, 8, 0), at(2026, 3, 2, 9, 31)),
            busy(at(2026, 3, 2, 10, 0), at(2026, 3, 2, 10, 29)) });
    EXPECT_EQ(describe(gaps, berlin), QStringList { "2026-03-02 10:29 – 2026-03-02 11:00" });
    EXPECT_TRUE(scheduler.findGapSlots(from, from.addSecs(1799), {}).isEmpty());
    EXPECT_EQ(scheduler.findGapSlots(from, from.addSecs(1800), {}).size(), 1);
    EXPECT_TRUE(scheduler.findGapSlots(to, from, {}).isEmpty());
}

TEST_F(SchedulingFixture, SearchLogsItsTimesDaysAndTotal)
{
    Clock::setNow(at(2026, 2, 27, 20, 0));
    AutoSchedulingPreferences preferences;
    preferences.wakeTime = QStringLiteral("7:05");
    const AutoScheduler scheduler(preferences, berlin);
    // Saturday, Sunday and Monday: the weekend days log the first-slot lines
    // too, until Monday yields slots.
    const auto slots = scheduler.findAvailableSlots(at(2026, 2, 28, 0, 0), at(2026, 3, 3, 0, 0), {});
    ASSERT_EQ(slots.size(), 2);
    EXPECT_EQ(lines,
        QStringList({
            "AutoScheduler - Using wake time from preferences: 7:05",
            "AutoScheduler - No bed time set, defaulting to midnight",
            "AutoScheduler - Creating first slot: effectiveDayStart = 2026-02-28 06:05:00 +0000, timezone = "
            "Europe/Berlin",
            "AutoScheduler - Extracted hour from effectiveDayStart: 7",
            "AutoScheduler - Creating first slot: effectiveDayStart = 2026-03-01 06:05:00 +0000, timezone = "
            "Europe/Berlin",
            "AutoScheduler - Extracted hour from effectiveDayStart: 7",
            "AutoScheduler - Creating first slot: effectiveDayStart = 2026-03-02 06:05:00 +0000, timezone = "
            "Europe/Berlin",
            "AutoScheduler - Extracted hour from effectiveDayStart: 7",
            "AutoScheduler - Found 1 slots on 2026-03-01 23:00:00 +0000",
            "AutoScheduler - Found 1 slots on 2026-03-02 23:00:00 +0000",
            "AutoScheduler - Total slots found: 2",
        }));
}

TEST_F(SchedulingFixture, SearchWithoutWakeOrBedTimeSaysSo)
{
    Clock::setNow(sunday);
    const AutoScheduler scheduler({}, berlin);
    (void)scheduler.findAvailableSlots(monday, monday, {});
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "AutoScheduler - No wake time set, defaulting to 6:00 AM");
    EXPECT_EQ(lines[1], "AutoScheduler - No bed time set, defaulting to midnight");
}

TEST_F(SchedulingFixture, EverySlotIsNew)
{
    Clock::setNow(sunday);
    const AutoScheduler scheduler({}, berlin);
    const auto first = scheduler.findAvailableSlots(monday, monday, {});
    const auto second = scheduler.findAvailableSlots(monday, monday, {});
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(first[0].id, second[0].id);
    EXPECT_EQ(first[0].startTime, second[0].startTime);
}

} // namespace
