#include "Veyrune/Models/HabitPeriod.h"
#include "Veyrune/Models/HabitStatus.h"
#include "Veyrune/Models/HabitStreak.h"
#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"

#include "Veyrune/Platform/Foundation/Clock.h"

#include <QJsonValue>

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <vector>

// The habit's two enumerations read back from stored text, the typed views of the
// habit, and the counters recounted from its logs.
namespace {

struct RawTextCase
{
    const char* text;
    std::optional<HabitStatus> status;
    std::optional<HabitType> type;
};

TEST(HabitEnumerations, MatchStoredTextExactlyAndCaseSensitively)
{
    const RawTextCase cases[] {
        { "active", HabitStatus::active, {} },
        { "paused", HabitStatus::paused, {} },
        { "archived", HabitStatus::archived, {} },
        { "Paused", {}, {} },
        { "archived ", {}, {} },
        { " active", {}, {} },
        { "ARCHIVED", {}, {} },
        { "", {}, {} },
        { "positive", {}, HabitType::positive },
        { "negative", {}, HabitType::negative },
        { "Negative", {}, {} },
        { "positive\n", {}, {} },
    };
    for (const RawTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HabitStatuses::fromRawValue(QString::fromLatin1(c.text)), c.status);
        EXPECT_EQ(HabitTypes::fromRawValue(QString::fromLatin1(c.text)), c.type);
    }
}

TEST(HabitEnumerations, ListCasesInOrderAndCodeAsTheirRawText)
{
    EXPECT_EQ(HabitStatuses::allCases(),
        (QList<HabitStatus> { HabitStatus::active, HabitStatus::paused, HabitStatus::archived }));
    EXPECT_EQ(HabitTypes::allCases(), (QList<HabitType> { HabitType::positive, HabitType::negative }));
    for (HabitStatus status : HabitStatuses::allCases()) {
        const auto decoded = HabitStatuses::decode(HabitStatuses::encode(status));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(*decoded, status);
    }
    EXPECT_EQ(HabitStatuses::encode(HabitStatus::archived), QJsonValue(QStringLiteral("archived")));
    EXPECT_EQ(HabitTypes::encode(HabitType::negative), QJsonValue(QStringLiteral("negative")));
    EXPECT_FALSE(HabitStatuses::decode(QJsonValue(QStringLiteral("deleted"))).ok());
    EXPECT_FALSE(HabitStatuses::decode(QJsonValue(2)).ok());
    EXPECT_FALSE(HabitTypes::decode(QJsonValue(QStringLiteral("Positive"))).ok());
}

TEST(HabitModel, StartsAsAnActiveHabitOfItsTypeAndReadsUnknownTextAsTheDefaults)
{
    Clock::setNow(QDateTime(QDate(2026, 2, 2), QTime(8, 0), Qt::UTC));
    LocalHabit habit(QUuid::createUuid(), QStringLiteral("Less sugar"), std::nullopt, HabitType::negative);
    EXPECT_EQ(habit.habitTypeRaw(), u"negative");
    EXPECT_EQ(habit.habitType(), HabitType::negative);
    EXPECT_EQ(habit.statusRaw(), u"active");
    EXPECT_EQ(habit.durationValue(), 15);
    EXPECT_EQ(habit.durationUnit(), u"minutes");
    EXPECT_TRUE(habit.blockTimes().isEmpty());
    EXPECT_TRUE(habit.habitApps().isEmpty());
    EXPECT_EQ(
        habit.currentStreak() + habit.longestStreak() + habit.totalCompletions() + habit.totalSlips(), 0);
    EXPECT_FALSE(
        habit.incrementEnabled() || habit.shortcutEnabled() || habit.isShared() || habit.isAutoScheduled());
    EXPECT_TRUE(habit.pending());
    EXPECT_EQ(habit.createdAt(), Clock::now());
    EXPECT_EQ(habit.updatedAt(), Clock::now());

    habit.setStatusRaw(QStringLiteral("Paused"));
    EXPECT_EQ(habit.habitStatus(), HabitStatus::active);
    habit.setStatusRaw(QStringLiteral("paused"));
    EXPECT_EQ(habit.habitStatus(), HabitStatus::paused);
    habit.setHabitTypeRaw(QStringLiteral("Negative"));
    EXPECT_EQ(habit.habitType(), HabitType::positive);
    Clock::reset();
}

// Days and weeks are those of the local calendar: the tests run in a zone with a
// daylight-saving change and weeks that start on Monday.
class HabitCalendar : public testing::Test
{
protected:
    void SetUp() override
    {
        m_zone = qgetenv("TZ");
        m_locale = QLocale();
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        if (m_zone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        tzset();
        QLocale::setDefault(m_locale);
        qDeleteAll(m_logs);
    }

    static QDateTime local(int year, int month, int day, int hour = 12, int minute = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
    }

    LocalHabitLog* completed(const LocalHabit& habit, const QDateTime& day, std::optional<qint64> value = {})
    {
        auto* log = new LocalHabitLog(QUuid::createUuid(), habit.localId(), QUuid::createUuid(), day);
        log->setCompleted(true);
        log->setValue(value);
        m_logs.append(log);
        return log;
    }

    QList<LocalHabitLog*> m_logs;

private:
    QByteArray m_zone;
    QLocale m_locale;
};

TEST_F(HabitCalendar, LogDayIsTheLocalStartOfTheGivenDay)
{
    const LocalHabitLog late(
        QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), local(2026, 3, 29, 23, 59));
    EXPECT_EQ(late.logDate(), local(2026, 3, 29, 0, 0));
    EXPECT_EQ(late.logDate().toUTC(), QDateTime(QDate(2026, 3, 28), QTime(23, 0), Qt::UTC));
    EXPECT_FALSE(late.completed());
    EXPECT_FALSE(late.slipped());
    EXPECT_TRUE(late.pending());
}

TEST_F(HabitCalendar, ADayWorkedOutOnceMakesTheLogTheDateWould)
{
    struct Case
    {
        const char* name;
        QDateTime date;
        QDateTime day;
    };
    const Case cases[] {
        { "a minute before midnight", local(2026, 3, 29, 23, 59), local(2026, 3, 29, 0, 0) },
        { "a minute after midnight", local(2026, 3, 30, 0, 1), local(2026, 3, 30, 0, 0) },
        { "the day the clocks go forward", local(2026, 3, 29, 3, 30), local(2026, 3, 29, 0, 0) },
        { "the repeated hour of the day they go back", local(2026, 10, 25, 2, 30),
            local(2026, 10, 25, 0, 0) },
        { "late evening in UTC, the next day here", QDateTime(QDate(2026, 6, 1), QTime(22, 30), Qt::UTC),
            local(2026, 6, 2, 0, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid id = QUuid::createUuid();
        EXPECT_EQ(LocalHabitLog::dayStartOf(c.date), c.day);
        const LocalHabitLog fromDate(id, id, id, c.date);
        const LocalHabitLog fromDay(
            id, id, id, LocalHabitLog::DayStart { LocalHabitLog::dayStartOf(c.date) });
        EXPECT_EQ(fromDate.logDate(), c.day);
        EXPECT_EQ(fromDay.logDate(), c.day);
        EXPECT_EQ(fromDay.logDate().timeSpec(), fromDate.logDate().timeSpec()) << "stored alike";
    }
}

struct StreakCase
{
    const char* name;
    const char* per;
    int target;
    // Completed logs as (days before now, value); a value of 0 stands for none.
    std::vector<std::pair<int, int>> logs;
    int current;
    int longest;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const StreakCase& c, std::ostream* os)
{
    *os << c.name;
}

class HabitStreakRecount : public HabitCalendar, public testing::WithParamInterface<StreakCase>
{ };

// Now is Wednesday 1 April 2026, noon, in the week after the spring-forward change.
TEST_P(HabitStreakRecount, CountsMetPeriodsFromTheLogs)
{
    const StreakCase& c = GetParam();
    const QDateTime now = local(2026, 4, 1);
    LocalHabit habit(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt, HabitType::positive);
    habit.setTargetValue(c.target);
    habit.setTargetPer(c.per[0] ? std::optional<QString>(QString::fromLatin1(c.per)) : std::nullopt);
    for (const auto& [daysBefore, value] : c.logs)
        completed(habit, now.addDays(-daysBefore), value ? std::optional<qint64>(value) : std::nullopt);

    HabitStreak::apply(habit, m_logs, now);
    EXPECT_EQ(habit.currentStreak(), c.current);
    EXPECT_EQ(habit.longestStreak(), c.longest);
    EXPECT_EQ(habit.totalCompletions(), int(c.logs.size()));
}

INSTANTIATE_TEST_SUITE_P(Habits, HabitStreakRecount,
    testing::Values(
        StreakCase { "todayAndThreeDaysBefore", "day", 1, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } }, 4, 4 },
        StreakCase { "todayStillOpen", "day", 1, { { 1, 0 }, { 2, 0 }, { 3, 0 } }, 3, 3 },
        StreakCase { "gapEndsTheWalkAndTheRun", "day", 1, { { 1, 0 }, { 3, 0 } }, 1, 1 },
        StreakCase { "olderRunIsTheLongest", "", 1, { { 1, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 } }, 1, 3 },
        StreakCase { "absentValueCountsOne", "day", 2, { { 0, 0 }, { 0, 0 }, { 1, 0 } }, 1, 1 },
        StreakCase { "oneLogMeetsWithItsValue", "day", 3, { { 0, 3 }, { 1, 2 } }, 1, 1 },
        StreakCase { "twoPerWeek", "week", 2, { { 0, 0 }, { 1, 0 }, { 7, 0 }, { 9, 0 }, { 14, 0 } }, 2, 2 },
        StreakCase { "openWeekPassedOver", "Week", 2, { { 7, 0 }, { 8, 0 }, { 14, 0 }, { 15, 0 } }, 2, 2 },
        StreakCase { "monthly", "month", 1, { { 1, 0 }, { 20, 0 }, { 50, 0 } }, 2, 2 },
        StreakCase { "unknownPeriodIsADay", "fortnight", 1, { { 0, 0 }, { 1, 0 } }, 2, 2 }),
    [](const testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

// A habit that stores no target counts against the once a day its screen
// shows: its first completion starts the streak, whatever the counters held.
TEST_F(HabitCalendar, AHabitWithoutTargetCountsOnceADayAndIgnoresOtherLogs)
{
    const QDateTime now = local(2026, 4, 1);
    LocalHabit habit(QUuid::createUuid(), QStringLiteral("Walk"), std::nullopt, HabitType::positive);
    habit.setCurrentStreak(5);
    habit.setLongestStreak(9);
    habit.setTotalCompletions(12);
    completed(habit, now);
    HabitStreak::apply(habit, m_logs, now);
    EXPECT_EQ(HabitPeriod::targetOf(habit), 1);
    EXPECT_EQ(habit.currentStreak(), 1);
    EXPECT_EQ(habit.longestStreak(), 1);
    EXPECT_EQ(habit.totalCompletions(), 1);
    EXPECT_EQ(HabitPeriod::remaining(habit, m_logs, now), 0);

    LocalHabit other(QUuid::createUuid(), QStringLiteral("Other"), std::nullopt, HabitType::positive);
    completed(other, now.addDays(-1));
    LocalHabitLog* skipped = completed(habit, now.addDays(-1));
    skipped->setCompleted(false);
    EXPECT_EQ(HabitPeriod::remaining(habit, m_logs, now.addDays(-1)), 1);
    const HabitStreakCounts counts = HabitStreak::recount(habit, m_logs, now);
    EXPECT_EQ(counts.current, 1);
    EXPECT_EQ(counts.longest, 1);
    EXPECT_EQ(counts.totalCompletions, 1);

    habit.setTargetValue(2);
    EXPECT_EQ(HabitStreak::recount(habit, m_logs, now).current, 0) << "a stored target counts as stored";
}

// The walk steps back one period at a time from now and takes the step that
// still lands within a year: 366 days, 53 weeks or 13 months, whether or not
// now is at the start of its period.
TEST_F(HabitCalendar, CurrentStreakWalksBackOneYearAtMost)
{
    const struct
    {
        const char* per;
        QDate today;
        qint64 current;
    } cases[] = {
        { "day", QDate(2026, 4, 1), 366 },
        { "week", QDate(2026, 4, 1), 53 },
        { "week", QDate(2026, 4, 13), 53 }, // a Monday, the first day of the German week
        { "month", QDate(2026, 4, 15), 13 },
        { "month", QDate(2026, 4, 1), 13 },
    };
    for (const auto& c : cases) {
        const QDateTime now = local(c.today.year(), c.today.month(), c.today.day());
        LocalHabit habit(QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
        habit.setTargetValue(1);
        habit.setTargetPer(QString::fromLatin1(c.per));
        for (int daysBefore = 0; daysBefore < 500; ++daysBefore)
            completed(habit, now.addDays(-daysBefore));
        EXPECT_EQ(HabitStreak::recount(habit, m_logs, now).current, c.current)
            << c.per << " from " << c.today.toString(Qt::ISODate).toStdString();
    }
}

// Logs come in the store's order, not the calendar's: their days are the same
// whichever order crosses the clock changes.
TEST_F(HabitCalendar, LogsInAnyOrderAcrossClockChangesCountTheSameDays)
{
    // Winter time now and on the oldest day: each order meets summer after winter.
    const QDateTime now = local(2026, 2, 1);
    LocalHabit habit(QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    habit.setTargetValue(1);
    for (int daysBefore = 0; daysBefore < 800; ++daysBefore) {
        if (daysBefore != 400)
            completed(habit, now.addDays(-daysBefore));
    }
    // Newest first, oldest first, and swapped half a year apart so that
    // nearly every step crosses a change.
    const std::vector<LocalHabitLog*> newestFirst(m_logs.begin(), m_logs.end());
    const std::vector<LocalHabitLog*> oldestFirst(newestFirst.rbegin(), newestFirst.rend());
    std::vector<LocalHabitLog*> swapped = newestFirst;
    for (std::size_t i = 0; i + 180 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 180]);
    for (const auto& [order, logs] : { std::pair { "newest first", newestFirst },
             std::pair { "oldest first", oldestFirst }, std::pair { "swapped", swapped } }) {
        SCOPED_TRACE(order);
        const HabitStreakCounts counts
            = HabitStreak::recount(habit, QList<LocalHabitLog*>(logs.begin(), logs.end()), now);
        EXPECT_EQ(counts.current, 366) << "a year back at most";
        EXPECT_EQ(counts.longest, 400) << "the days since the gap, none lost or merged";
        EXPECT_EQ(counts.totalCompletions, 799);
    }
}

// The period holding now, on the local calendar: its start belongs to it,
// its end (the next period's start) does not, and a week across the
// spring-forward change is an hour short.
TEST_F(HabitCalendar, PeriodBoundsFollowTheLocalCalendar)
{
    struct Case
    {
        const char* per;
        QDateTime now;
        QDateTime start;
        QDateTime end;
    };
    const Case cases[] {
        { "day", local(2026, 3, 29, 12), local(2026, 3, 29, 0), local(2026, 3, 30, 0) },
        { "", local(2026, 3, 29, 0), local(2026, 3, 29, 0), local(2026, 3, 30, 0) },
        // Monday is the first weekday here.
        { "WEEK", local(2026, 3, 29, 12), local(2026, 3, 23, 0), local(2026, 3, 30, 0) },
        { "week", local(2026, 3, 30, 0), local(2026, 3, 30, 0), local(2026, 4, 6, 0) },
        { "month", local(2026, 2, 28, 23, 59), local(2026, 2, 1, 0), local(2026, 3, 1, 0) },
        { "fortnight", local(2026, 12, 31, 23), local(2026, 12, 31, 0), local(2027, 1, 1, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.per) + " " + c.now.toString(Qt::ISODate).toStdString());
        const auto per = c.per[0] ? std::optional(QString::fromLatin1(c.per)) : std::nullopt;
        const HabitPeriod::Bounds bounds = HabitPeriod::containing(c.now, HabitPeriod::unitOf(per));
        EXPECT_EQ(bounds.start, c.start);
        EXPECT_EQ(bounds.end, c.end);
        EXPECT_TRUE(bounds.contains(c.start));
        EXPECT_FALSE(bounds.contains(c.end));
    }
    const HabitPeriod::Bounds dstWeek = HabitPeriod::containing(local(2026, 3, 25), HabitPeriod::Unit::week);
    EXPECT_EQ(dstWeek.start.secsTo(dstWeek.end), 167 * 3600) << "the clocks go forward on 29 March";
}

struct ProgressCase
{
    const char* name;
    const char* per;
    std::optional<qint64> target;
    // Completed logs as (hours before now, value); a value below 0 stands for none.
    std::vector<std::pair<int, int>> logs;
    qint64 progress;
    qint64 remaining;
};

// Now is Wednesday 1 April 2026, noon.
TEST_F(HabitCalendar, ProgressAndRemainingCountTheRunningPeriod)
{
    const ProgressCase cases[] {
        { "three logs today", "day", 5, { { 0, 2 }, { 1, -1 }, { 2, 3 } }, 6, 0 },
        { "short of a bigger target", "day", 10, { { 0, 2 }, { 1, -1 }, { 2, 3 } }, 6, 4 },
        { "midnight counts, yesterday does not", "day", 3, { { 12, 1 }, { 13, 5 } }, 1, 2 },
        { "three a week with 2 and 5", "Week", 3, { { 24, 2 }, { 48, 5 } }, 7, 0 },
        { "last week is not this week", "week", 3, { { 24 * 3, 2 }, { 24 * 2, 1 } }, 1, 2 },
        { "the month so far", "month", 20, { { 0, 4 }, { 11, 4 }, { 13, 9 } }, 8, 12 },
        { "no target leaves nothing", "day", std::nullopt, { { 0, 3 } }, 3, 0 },
        { "a value of 0 counts 0", "day", 1, { { 0, 0 } }, 0, 1 },
    };
    const QDateTime now = local(2026, 4, 1);
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        qDeleteAll(m_logs);
        m_logs.clear();
        LocalHabit habit(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt, HabitType::positive);
        habit.setTargetValue(c.target);
        habit.setTargetPer(QString::fromLatin1(c.per));
        for (const auto& [hoursBefore, value] : c.logs)
            completed(habit, now.addSecs(-3600LL * hoursBefore),
                value < 0 ? std::nullopt : std::optional<qint64>(value));
        LocalHabit other(QUuid::createUuid(), QStringLiteral("Other"), std::nullopt, HabitType::positive);
        completed(other, now, 50);
        completed(habit, now, 40)->setCompleted(false);
        EXPECT_EQ(HabitPeriod::progress(habit, m_logs, now), c.progress);
        EXPECT_EQ(HabitPeriod::remaining(habit, m_logs, now), c.remaining);
    }
}

TEST_F(HabitCalendar, SumsOfThePeriodStayAtTheEndsOfTheRange)
{
    const QDateTime now = local(2026, 4, 1);
    LocalHabit habit(QUuid::createUuid(), QStringLiteral("Read"), std::nullopt, HabitType::positive);
    habit.setTargetValue(std::numeric_limits<qint64>::max());
    completed(habit, now, std::numeric_limits<qint64>::min());
    completed(habit, now, -1);
    EXPECT_EQ(HabitPeriod::progress(habit, m_logs, now), std::numeric_limits<qint64>::min());
    EXPECT_EQ(HabitPeriod::remaining(habit, m_logs, now), std::numeric_limits<qint64>::max());
    completed(habit, now, std::numeric_limits<qint64>::max());
    completed(habit, now, std::numeric_limits<qint64>::max());
    completed(habit, now, std::numeric_limits<qint64>::max());
    EXPECT_EQ(HabitPeriod::remaining(habit, m_logs, now), 0);
}

} // namespace
