#include "SchedulingTestSupport.h"

#include "Veyrune/Scheduling/HabitOccurrences.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

// Where a habit's occurrences of one day go, and the unavailable blocks they avoid.
namespace {

using namespace SchedulingTest;

// Monday, weekday index 1.
const QDateTime monday = at(2026, 3, 2, 12, 0);

HabitOccurrenceRequest daily(qint64 times)
{
    HabitOccurrenceRequest request;
    request.targetValue = times;
    request.targetPer = QStringLiteral("day");
    request.targetUnit = QStringLiteral("times");
    request.day = monday;
    request.durationMinutes = 30;
    request.timeZone = berlin;
    return request;
}

HabitOccurrenceRequest withTimeOfDay(qint64 times, const QString& timeOfDay)
{
    HabitOccurrenceRequest request = daily(times);
    request.timeOfDayType = timeOfDay;
    return request;
}

HabitOccurrenceRequest withSettings(qint64 times, std::optional<QString> wake, std::optional<QString> bed)
{
    HabitOccurrenceRequest request = daily(times);
    request.wakeTime = std::move(wake);
    request.bedTime = std::move(bed);
    return request;
}

HabitOccurrenceRequest customWindow(qint64 times, const QDateTime& start, const QDateTime& end)
{
    HabitOccurrenceRequest request = daily(times);
    request.timeOfDayType = QStringLiteral("custom");
    request.customStartTime = start;
    request.customEndTime = end;
    return request;
}

HabitOccurrenceRequest avoiding(HabitOccurrenceRequest request, QList<CalendarEventItem> items)
{
    request.habitAvoidConflicts = true;
    request.dayItems = std::move(items);
    return request;
}

HabitOccurrenceRequest changed(
    HabitOccurrenceRequest request, const std::function<void(HabitOccurrenceRequest&)>& change)
{
    change(request);
    return request;
}

QDateTime onMonday(int hour, int minute)
{
    return at(2026, 3, 2, hour, minute);
}

struct OccurrenceCase
{
    const char* name;
    HabitOccurrenceRequest request;
    // "yyyy-MM-dd HH:mm" when the day differs from Monday, else "HH:mm".
    QStringList expected;
};

void PrintTo(const OccurrenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class HabitOccurrenceTimes : public testing::TestWithParam<OccurrenceCase>
{ };

TEST_P(HabitOccurrenceTimes, SpreadsAndMovesOccurrences)
{
    const OccurrenceCase& c = GetParam();
    QStringList times;
    for (const QDateTime& time : habitOccurrenceTimes(c.request)) {
        const QString text = local(time);
        times.append(text.startsWith(QStringLiteral("2026-03-02 ")) ? text.mid(11) : text);
    }
    EXPECT_EQ(times, c.expected);
}

// A day's items for the conflict rows: one from 13:30 to 15:00.
const QList<CalendarEventItem> afternoonMeeting { busy(onMonday(13, 30), onMonday(15, 0)) };
const QDateTime anyDay = at(2026, 1, 5, 0, 0);

INSTANTIATE_TEST_SUITE_P(Cases, HabitOccurrenceTimes,
    testing::Values(
        OccurrenceCase { "a weekly habit gets its default time",
            changed(daily(3), [](auto& r) {
                r.targetPer = QStringLiteral("Week");
                r.blockTimes = QList<QDateTime> { onMonday(7, 15) };
            }),
            { "09:00" } },
        OccurrenceCase { "the period ignores letter case", changed(daily(3), [](auto& r) { r.targetPer = QStringLiteral("DAY"); }),
            { "08:40", "14:00", "19:20" } },
        OccurrenceCase { "block times are used as they are",
            avoiding(changed(daily(5),
                         [](auto& r) {
                             r.blockTimes = QList<QDateTime> { at(2026, 1, 5, 19, 45), at(2026, 1, 5, 7, 15) };
                         }),
                { busy(onMonday(7, 0), onMonday(8, 0)) }),
            { "19:45", "07:15" } },
        OccurrenceCase { "the unit ignores letter case",
            changed(daily(2), [](auto& r) { r.targetUnit = QStringLiteral("TIMES"); }), { "10:00", "18:00" } },
        OccurrenceCase { "another unit counts sessions",
            changed(daily(5),
                [](auto& r) {
                    r.targetUnit = QStringLiteral("minutes");
                    r.sessionsPerDay = 2;
                }),
            { "10:00", "18:00" } },
        OccurrenceCase { "no sessions gives the default time",
            changed(daily(5), [](auto& r) { r.targetUnit = std::nullopt; }), { "09:00" } },
        OccurrenceCase { "once a day gives the default time", daily(1), { "09:00" } },
        OccurrenceCase { "morning twice", withTimeOfDay(2, QStringLiteral("morning")), { "07:30", "10:30" } },
        OccurrenceCase { "afternoon twice", withTimeOfDay(2, QStringLiteral("afternoon")), { "13:15", "15:45" } },
        OccurrenceCase { "evening twice", withTimeOfDay(2, QStringLiteral("Evening")), { "18:00", "20:00" } },
        OccurrenceCase { "night twice", withTimeOfDay(2, QStringLiteral("night")), { "21:30", "22:30" } },
        OccurrenceCase { "wake and bed time bound the day", withSettings(4, QStringLiteral("07:30"), QStringLiteral("23:15")),
            { "09:00", "13:00", "17:00", "21:00" } },
        OccurrenceCase { "seven times truncates the interval", daily(7),
            { "07:08", "09:25", "11:42", "13:59", "16:16", "18:33", "20:50" } },
        OccurrenceCase { "a morning starts at an early wake time",
            changed(withTimeOfDay(2, QStringLiteral("morning")), [](auto& r) { r.wakeTime = QStringLiteral("05:00"); }),
            { "06:45", "10:15" } },
        OccurrenceCase { "a custom window counts whole hours",
            customWindow(3, at(2026, 1, 5, 8, 45), at(2026, 1, 5, 10, 10)), { "08:20", "09:00", "09:40" } },
        OccurrenceCase { "a bed time after midnight ends the night at midnight",
            changed(withTimeOfDay(2, QStringLiteral("night")), [](auto& r) { r.bedTime = QStringLiteral("00:30"); }),
            { "21:45", "23:15" } },
        OccurrenceCase { "a bed time after midnight leaves the morning alone",
            changed(withTimeOfDay(2, QStringLiteral("morning")), [](auto& r) { r.bedTime = QStringLiteral("00:30"); }),
            { "07:30", "10:30" } },
        OccurrenceCase { "a custom window across midnight runs to midnight",
            customWindow(2, at(2026, 1, 5, 22, 0), at(2026, 1, 6, 2, 0)), { "22:30", "23:30" } },
        OccurrenceCase { "a custom window within one hour runs to midnight",
            customWindow(3, at(2026, 1, 5, 9, 10), at(2026, 1, 5, 9, 50)), { "11:30", "16:30", "21:30" } },
        OccurrenceCase { "a huge count is held to the window's quarter hours",
            customWindow(1'000'000'000, at(2026, 1, 5, 8, 0), at(2026, 1, 5, 9, 0)),
            { "08:07", "08:22", "08:37", "08:52" } },
        OccurrenceCase { "a busy occurrence moves forward to the first free quarter",
            avoiding(customWindow(3, at(2026, 1, 5, 11, 0), at(2026, 1, 5, 17, 0)), afternoonMeeting),
            { "12:00", "15:00", "16:00" } },
        OccurrenceCase { "touching items are no conflict",
            avoiding(customWindow(3, at(2026, 1, 5, 11, 0), at(2026, 1, 5, 17, 0)),
                { busy(onMonday(13, 0), onMonday(14, 0)), busy(onMonday(14, 30), onMonday(15, 0)),
                    busy(onMonday(14, 0), std::nullopt), busy(onMonday(14, 0), onMonday(14, 0).addSecs(59)) }),
            { "12:00", "14:00", "16:00" } },
        OccurrenceCase { "without conflict avoidance nothing moves",
            changed(avoiding(customWindow(3, at(2026, 1, 5, 11, 0), at(2026, 1, 5, 17, 0)), afternoonMeeting),
                [](auto& r) { r.habitAvoidConflicts = false; }),
            { "12:00", "14:00", "16:00" } },
        OccurrenceCase { "an occurrence with no free quarter in reach stays",
            avoiding(daily(3), { busy(onMonday(6, 0), onMonday(23, 0)) }), { "08:40", "14:00", "19:20" } },
        OccurrenceCase { "moved occurrences keep clear of earlier ones and keep their order",
            avoiding(customWindow(3, at(2026, 1, 5, 11, 0), at(2026, 1, 5, 17, 0)),
                { busy(onMonday(12, 10), onMonday(13, 0)), busy(onMonday(13, 45), onMonday(17, 30)) }),
            { "13:00", "11:30", "11:00" } },
        OccurrenceCase { "a search never leaves the day",
            avoiding(customWindow(2, at(2026, 1, 5, 22, 0), at(2026, 1, 6, 2, 0)),
                { busy(onMonday(23, 0), at(2026, 3, 3, 0, 0)) }),
            { "22:30", "22:00" } },
        OccurrenceCase { "unavailable blocks of the weekday are busy",
            changed(daily(3),
                [](auto& r) {
                    r.habitAvoidConflicts = true;
                    r.unavailableBlocks = { HabitUnavailableBlock { QUuid::createUuid(), {}, QStringLiteral("13:30"),
                        QStringLiteral("15:00"), { 1, 2, 3, 4, 5 } } };
                }),
            { "08:40", "15:00", "19:20" } },
        OccurrenceCase { "unavailable blocks of other weekdays are not",
            changed(daily(3),
                [](auto& r) {
                    r.habitAvoidConflicts = true;
                    r.unavailableBlocks = { HabitUnavailableBlock { QUuid::createUuid(), {}, QStringLiteral("13:30"),
                        QStringLiteral("15:00"), { 0, 6 } } };
                }),
            { "08:40", "14:00", "19:20" } },
        OccurrenceCase { "an endless occurrence meets every later item",
            changed(avoiding(customWindow(2, at(2026, 1, 5, 11, 0), at(2026, 1, 5, 17, 0)),
                        { busy(onMonday(20, 0), onMonday(21, 0)) }),
                [](auto& r) { r.durationMinutes = std::numeric_limits<qint64>::max(); }),
            { "12:30", "15:30" } },
        OccurrenceCase { "a window across the spring change keeps its clock times",
            changed(customWindow(3, at(2026, 1, 5, 1, 0), at(2026, 1, 5, 4, 0)),
                [](auto& r) { r.day = at(2026, 3, 29, 12, 0); }),
            { "2026-03-29 01:30", "2026-03-29 03:00", "2026-03-29 03:30" } }),
    [](const auto& info) { return rowName(info.param.name); });

TEST(DefaultHabitTimeTest, FollowsTimeOfDayAndWakeTime)
{
    const struct
    {
        std::optional<QString> timeOfDay;
        std::optional<QString> wake;
        const char* expected;
    } cases[] = {
        { QStringLiteral("morning"), std::nullopt, "07:00" },
        { std::nullopt, std::nullopt, "09:00" },
        { QStringLiteral("Afternoon"), std::nullopt, "14:00" },
        { QStringLiteral("evening"), QStringLiteral("05:00"), "18:00" },
        { QStringLiteral("night"), std::nullopt, "21:00" },
        { QStringLiteral("morning"), QStringLiteral("05:00"), "06:00" },
        { QStringLiteral("morning"), QStringLiteral("08:45"), "08:00" },
        { QStringLiteral("custom"), QStringLiteral("10:30"), "11:00" },
        { std::nullopt, QStringLiteral("24:00"), "09:00" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(local(defaultHabitTime(monday, c.timeOfDay, c.wake, berlin)).mid(11), c.expected)
            << c.timeOfDay.value_or("none").toStdString() << " " << c.wake.value_or("none").toStdString();
    }
    // Waking at 23:00 names no hour for the default (24:00): the day itself stands in.
    EXPECT_EQ(defaultHabitTime(monday, std::nullopt, QStringLiteral("23:00"), berlin), monday);
}

TEST(TimeOnDayTest, MovesTheClockTimeOntoTheDay)
{
    EXPECT_EQ(local(timeOnDay(at(2026, 1, 5, 7, 15), monday, berlin)), "2026-03-02 07:15");
    EXPECT_EQ(local(timeOnDay(at(2026, 1, 5, 2, 30), at(2026, 3, 29, 12, 0), berlin)), "2026-03-29 03:00");
}

TEST(UnavailableBlockTest, BecomesABusyItemOnItsWeekdays)
{
    const HabitUnavailableBlock lunch { QUuid::createUuid(), {}, QStringLiteral("12:00"),
        QStringLiteral("13:00"), { 1 } };
    const auto item = unavailableCalendarItem(lunch, 1, monday, berlin);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), "Unavailable");
    EXPECT_EQ(item->id(), lunch.id);
    EXPECT_EQ(item->itemCase(), CalendarEventItem::Case::unavailableBlock);
    EXPECT_EQ(item->originalId(), lunch.id);
    EXPECT_EQ(local(item->startDate()), "2026-03-02 12:00");
    EXPECT_EQ(local(*item->endDate()), "2026-03-02 13:00");

    EXPECT_FALSE(unavailableCalendarItem(lunch, 2, monday, berlin));
    // No day chosen is every day, as the calendar shows it.
    HabitUnavailableBlock everyDay = lunch;
    everyDay.days.clear();
    for (int weekday = 0; weekday < 7; ++weekday)
        EXPECT_TRUE(unavailableCalendarItem(everyDay, weekday, monday, berlin)) << weekday;
    HabitUnavailableBlock named = lunch;
    named.label = QStringLiteral("Lunch");
    EXPECT_EQ(unavailableCalendarItem(named, 1, monday, berlin)->title(), "Lunch");
    named.endTime = QStringLiteral("13:60");
    EXPECT_FALSE(unavailableCalendarItem(named, 1, monday, berlin));

    // An overnight block ends before it starts on the same day, and never conflicts.
    const HabitUnavailableBlock overnight { QUuid::createUuid(), {}, QStringLiteral("22:00"),
        QStringLiteral("06:00"), { 1 } };
    const auto night = unavailableCalendarItem(overnight, 1, monday, berlin);
    ASSERT_TRUE(night);
    EXPECT_LT(*night->endDate(), night->startDate());
    EXPECT_FALSE(overlapsAnyItem(onMonday(23, 0), { *night }, 1800));
}

TEST(UnavailableBlockTest, OverlapNeedsARealOverlapWithARealItem)
{
    const QList<CalendarEventItem> items { busy(onMonday(10, 0), onMonday(11, 0)) };
    EXPECT_TRUE(overlapsAnyItem(onMonday(9, 45), items, 30 * 60));
    EXPECT_FALSE(overlapsAnyItem(onMonday(9, 30), items, 30 * 60));
    EXPECT_FALSE(overlapsAnyItem(onMonday(11, 0), items, 30 * 60));
    EXPECT_TRUE(overlapsAnyItem(onMonday(10, 59), items, 30 * 60));
    EXPECT_TRUE(overlapsAnyItem(onMonday(9, 0), items, std::numeric_limits<qint64>::max()));
    EXPECT_FALSE(overlapsAnyItem(onMonday(10, 0), { busy(onMonday(10, 0), std::nullopt) }, 3600));
}

TEST(UnavailableBlockTest, CodesAsItsFiveKeys)
{
    const HabitUnavailableBlock made;
    EXPECT_EQ(made.label, "");
    EXPECT_EQ(made.startTime, "09:00");
    EXPECT_EQ(made.endTime, "17:00");
    EXPECT_TRUE(made.days.isEmpty());
    EXPECT_FALSE(made.id.isNull());

    const HabitUnavailableBlock block { QUuid::fromString(
                                            QStringLiteral("{6f0c1f4e-6d2a-4b7e-9a51-2c3d4e5f6a7b}")),
        QStringLiteral("Gym"), QStringLiteral("18:00"), QStringLiteral("19:30"), { 1, 3, 5 } };
    const QJsonObject json = block.toJson();
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact),
        R"({"days":[1,3,5],"endTime":"19:30","id":"6F0C1F4E-6D2A-4B7E-9A51-2C3D4E5F6A7B","label":"Gym","startTime":"18:00"})");
    EXPECT_EQ(HabitUnavailableBlock::fromJson(json), block);

    const auto without = [&](const char* key) {
        QJsonObject copy = json;
        copy.remove(QString::fromLatin1(key));
        return copy;
    };
    for (const char* key : { "id", "label", "startTime", "endTime", "days" })
        EXPECT_FALSE(HabitUnavailableBlock::fromJson(without(key))) << key;
    const auto replaced = [&](const char* key, const QJsonValue& value) {
        QJsonObject copy = json;
        copy.insert(QString::fromLatin1(key), value);
        return copy;
    };
    EXPECT_FALSE(HabitUnavailableBlock::fromJson(replaced("days", QJsonArray { 1, QStringLiteral("2") })));
    EXPECT_FALSE(HabitUnavailableBlock::fromJson(replaced("days", QJsonArray { 1.5 })));
    EXPECT_FALSE(HabitUnavailableBlock::fromJson(replaced("id", QStringLiteral("not an id"))));
    EXPECT_FALSE(HabitUnavailableBlock::fromJson(replaced("label", 3)));
    EXPECT_TRUE(HabitUnavailableBlock::fromJson(
        replaced("id", QStringLiteral("6f0c1f4e-6d2a-4b7e-9a51-2c3d4e5f6a7b"))));
}

} // namespace
