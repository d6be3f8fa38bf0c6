#include "TimerTestSupport.h"

#include "Veyrune/Timers/State/ChartScale.h"
#include "Veyrune/Timers/State/ChartTimeRange.h"
#include "Veyrune/Timers/State/ChartType.h"
#include "Veyrune/Timers/State/DurationText.h"
#include "Veyrune/Timers/State/TimeTrackingFigures.h"

#include <gtest/gtest.h>

namespace {

class TimeTrackingFiguresTest : public ::testing::Test
{
protected:
    // Berlin wall-clock time.
    static QDateTime local(int y, int m, int d, int h, int min)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Europe/Berlin"));
    }

    static TrackedSession session(const QDateTime& startedAt, qint64 seconds, bool pomodoro = false,
        qint64 cycles = 0, qint64 breaks = 0)
    {
        TrackedSession s;
        s.localId = QUuid::createUuid();
        s.startedAt = startedAt.toUTC();
        s.durationSeconds = seconds;
        s.isPomodoroSession = pomodoro;
        s.pomodoroCyclesCompleted = cycles;
        s.breakTimeSeconds = breaks;
        return s;
    }

    TimeTrackingFigures compute(
        const QList<TrackedSession>& sessions, qint64 live = 0, ChartTimeRange range = ChartTimeRange::Week)
    {
        return TimeTrackingFigures::compute(sessions, range, live, now, QTimeZone("Europe/Berlin"));
    }

    QDateTime now = local(2026, 3, 10, 12, 0);
};

TEST_F(TimeTrackingFiguresTest, NothingTrackedShowsZerosAndTheInvitation)
{
    const TimeTrackingFigures figures = compute({});
    for (qint64 sum : { figures.trackedSecondsToday, figures.trackedSecondsLastWeek,
             figures.trackedSecondsLastMonth, figures.trackedSecondsLastYear, figures.trackedSecondsTotal })
        EXPECT_EQ(formatDuration(sum), QStringLiteral("0s"));
    EXPECT_TRUE(figures.chartData.isEmpty());
    EXPECT_EQ(figures.pomodoro, PomodoroTodayStats {});
    EXPECT_EQ(figures.focusRatioText(), QStringLiteral("0.0%"));
    EXPECT_EQ(figures.insights, QStringList { QStringLiteral("Start tracking time to see insights!") });
}

TEST_F(TimeTrackingFiguresTest, ARunningTimerCountsInTheTotalsButNotInTheChart)
{
    const TimeTrackingFigures figures = compute({}, 125);
    for (qint64 sum : { figures.trackedSecondsToday, figures.trackedSecondsLastWeek,
             figures.trackedSecondsLastMonth, figures.trackedSecondsLastYear, figures.trackedSecondsTotal })
        EXPECT_EQ(formatDuration(sum), QStringLiteral("2m"));
    EXPECT_TRUE(figures.chartData.isEmpty());
    EXPECT_EQ(figures.insights,
        (QStringList {
            QStringLiteral("You've worked 2m today"), QStringLiteral("Daily average this week: 17s") }));
}

TEST_F(TimeTrackingFiguresTest, ASessionCountsForTheDayItStarted)
{
    const TimeTrackingFigures figures = compute({
        session(local(2026, 3, 10, 0, 0), 60), // exactly at the start of today
        session(local(2026, 3, 9, 23, 50), 3600), // ran past midnight: yesterday's
        session(local(2026, 3, 11, 0, 0), 30), // the start of tomorrow (a clock ahead)
    });
    EXPECT_EQ(figures.trackedSecondsToday, 60);
    EXPECT_EQ(figures.trackedSecondsTotal, 3690);
    EXPECT_EQ(figures.chartData,
        (QList<ChartDataPoint> { { local(2026, 3, 9, 0, 0), 3600 }, { local(2026, 3, 10, 0, 0), 60 },
            { local(2026, 3, 11, 0, 0), 30 } }));
}

TEST_F(TimeTrackingFiguresTest, RollingWindowsEndNow)
{
    const TimeTrackingFigures figures = compute({
        session(local(2026, 3, 3, 12, 0), 1), // exactly a week ago
        session(local(2026, 3, 3, 11, 59), 10), // just before
        session(local(2026, 2, 10, 12, 0), 100), // a month ago
        session(local(2025, 3, 10, 12, 0), 1000), // a year ago
        session(local(2025, 3, 10, 11, 0), 10000),
    });
    EXPECT_EQ(figures.trackedSecondsLastWeek, 1);
    EXPECT_EQ(figures.trackedSecondsLastMonth, 111);
    EXPECT_EQ(figures.trackedSecondsLastYear, 1111);
    EXPECT_EQ(figures.trackedSecondsTotal, 11111);
}

TEST_F(TimeTrackingFiguresTest, OneChartPointPerDayWithWork)
{
    const TimeTrackingFigures figures = compute({
        session(local(2026, 3, 8, 9, 0), 600), session(local(2026, 3, 8, 17, 0), 900),
        session(local(2026, 3, 7, 9, 0), 0), session(local(2026, 2, 20, 9, 0), 500), // outside the week
    });
    EXPECT_EQ(figures.chartData, (QList<ChartDataPoint> { { local(2026, 3, 8, 0, 0), 1500 } }));

    const TimeTrackingFigures quarter
        = compute({ session(local(2025, 12, 10, 12, 0), 5), session(local(2025, 12, 10, 11, 0), 7) }, 0,
            ChartTimeRange::Quarter);
    EXPECT_EQ(quarter.chartData, (QList<ChartDataPoint> { { local(2025, 12, 10, 0, 0), 5 } }));
}

TEST_F(TimeTrackingFiguresTest, DaysAcrossADaylightSavingChangeKeepTheirOwnWork)
{
    now = local(2026, 4, 1, 12, 0);
    const TimeTrackingFigures figures = compute({
        session(local(2026, 3, 29, 23, 30), 60), // the 23-hour day
        session(local(2026, 3, 30, 0, 30), 120),
        session(local(2026, 3, 28, 23, 59), 240),
    });
    EXPECT_EQ(figures.chartData,
        (QList<ChartDataPoint> { { local(2026, 3, 28, 0, 0), 240 }, { local(2026, 3, 29, 0, 0), 60 },
            { local(2026, 3, 30, 0, 0), 120 } }));
}

TEST_F(TimeTrackingFiguresTest, TodaysPomodoroFigures)
{
    const TimeTrackingFigures figures = compute({
        session(local(2026, 3, 10, 8, 0), 750, true, 1, 150),
        session(local(2026, 3, 10, 10, 0), 750, true, 2, 150),
        session(local(2026, 3, 9, 10, 0), 750, true, 5, 999), // yesterday's
        session(local(2026, 3, 10, 11, 0), 400), // not a pomodoro session
    });
    EXPECT_EQ(figures.pomodoro.cycles, 3);
    EXPECT_EQ(figures.pomodoro.breakSeconds, 300);
    EXPECT_EQ(figures.pomodoro.focusSeconds, 1500);
    EXPECT_EQ(formatDuration(figures.pomodoro.averageFocus), QStringLiteral("12m"));
    EXPECT_EQ(figures.focusRatioText(), QStringLiteral("83.3%"));
    EXPECT_EQ(figures.insights.last(), QStringLiteral("75% of sessions use Pomodoro technique"));
}

TEST_F(TimeTrackingFiguresTest, InsightsAverageOverLoadedSessions)
{
    const TimeTrackingFigures figures = compute({
        session(local(2026, 3, 10, 8, 0), 3600, true),
        session(local(2026, 3, 9, 8, 0), 1800),
        session(local(2026, 3, 1, 8, 0), 600),
        session(local(2026, 1, 1, 8, 0), 600),
    });
    EXPECT_EQ(figures.insights,
        (QStringList { QStringLiteral("You've worked 1h today"),
            QStringLiteral("Daily average this week: 12m"), QStringLiteral("Average session length: 27m"),
            QStringLiteral("25% of sessions use Pomodoro technique") }));
}

TEST(DurationTextTest, UnitsAndTheClockForm)
{
    const struct
    {
        qint64 seconds;
        std::optional<QString> unit;
        std::optional<QString> custom;
        const char* text;
    } cases[] = {
        { 90000, QStringLiteral("Days"), {}, "1 day" },
        { 172800, QStringLiteral("days"), {}, "2 days" },
        { 3000, QStringLiteral("days"), {}, "0 days" },
        { 604800, QStringLiteral("weeks"), {}, "1 week" },
        { 1209600, QStringLiteral("WEEKS"), {}, "2 weeks" },
        { 2592000, QStringLiteral("months"), {}, "1 month" },
        { 5184000, QStringLiteral("months"), {}, "2 months" },
        { 7260, QStringLiteral("custom"), QStringLiteral("pages"), "2 pages" },
        { 3600, QStringLiteral("custom"), QStringLiteral("pages"), "1 pages" },
        { 7260, QStringLiteral("custom"), QString(), "2h 1m" },
        { 7260, QStringLiteral("custom"), {}, "2h 1m" },
        { 3659, {}, {}, "1h" },
        { 3660, {}, {}, "1h 1m" },
        { 59, {}, {}, "59s" },
        { 60, {}, {}, "1m" },
        { 3599, {}, {}, "59m" },
        { -5, {}, {}, "-5s" },
        { 7500, QStringLiteral("hours"), {}, "2h 5m" },
        { 90000, QStringLiteral("minutes"), {}, "25h" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDuration(c.seconds, c.unit, c.custom), QLatin1String(c.text)) << c.text;
}

TEST(ChartChoicesTest, RawValuesParseExactly)
{
    EXPECT_EQ(ChartTimeRanges::fromRawValue(QStringLiteral("week")), ChartTimeRange::Week);
    EXPECT_EQ(ChartTimeRanges::fromRawValue(QStringLiteral("quarter")), ChartTimeRange::Quarter);
    EXPECT_EQ(ChartTimeRanges::fromRawValue(QStringLiteral("Week")), std::nullopt);
    EXPECT_EQ(ChartTypes::fromRawValue(QStringLiteral("line")), ChartType::Line);
    EXPECT_EQ(ChartTypes::fromRawValue(QStringLiteral("Line")), std::nullopt);
    QStringList labels;
    for (ChartTimeRange range : ChartTimeRanges::all())
        labels.append(ChartTimeRanges::label(range));
    EXPECT_EQ(labels, (QStringList { "Week", "Month", "Quarter", "Year" }));
}

} // namespace

namespace {

TEST(ChartScaleTest, MarksFallOnRoundDurations)
{
    const struct
    {
        qint64 largest;
        QList<qint64> ticks;
    } cases[] = {
        { 0, { 0, 60 } },
        { 45, { 0, 60 } },
        { 300, { 0, 60, 120, 180, 240, 300 } },
        { 301, { 0, 120, 240, 360 } },
        { 3000, { 0, 600, 1200, 1800, 2400, 3000 } },
        { 3001, { 0, 900, 1800, 2700, 3600 } },
        { 5400, { 0, 1800, 3600, 5400 } },
        { 90000, { 0, 21600, 43200, 64800, 86400, 108000 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChartScale::durationTicks(c.largest), c.ticks) << c.largest;
    EXPECT_LE(ChartScale::durationTicks(std::numeric_limits<qint64>::max()).size(), 6);
}

// Marks a fraction of a day apart label days unevenly ("Feb 13", "Feb 18",
// "Feb 22"): the axis is widened until its marks fall whole days apart.
TEST(ChartScaleTest, DateMarksFallWholeDaysApart)
{
    const struct
    {
        qint64 daysBetween;
        ChartScale::DayAxis axis;
    } cases[] = {
        { 0, { 2, 3 } },
        { 5, { 7, 8 } },
        { 6, { 8, 5 } },
        { 13, { 15, 6 } },
        { 29, { 35, 8 } },
        { 364, { 371, 8 } },
        { -1, { 2, 3 } },
    };
    for (const auto& c : cases) {
        const ChartScale::DayAxis axis = ChartScale::dayAxis(c.daysBetween);
        EXPECT_EQ(axis, c.axis) << c.daysBetween;
        EXPECT_EQ(axis.spanDays % (axis.marks - 1), 0) << c.daysBetween;
        EXPECT_GE(axis.spanDays, c.daysBetween + 2) << c.daysBetween;
        EXPECT_LE(axis.marks, 8) << c.daysBetween;
    }
}

} // namespace
