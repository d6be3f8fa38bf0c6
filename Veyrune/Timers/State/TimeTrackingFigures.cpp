#include "TimeTrackingFigures.h"

#include "DurationText.h"
#include "TrackedTime.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

using CheckedArithmetic::saturatingAdd;

// A rolling window's start; where the calendar cannot step back, the window is empty.
qint64 msecs(const QDateTime& start, const QDateTime& now)
{
    return (start.isValid() ? start : now).toMSecsSinceEpoch();
}

QDateTime chartStart(ChartTimeRange range, const QDateTime& now, const QTimeZone& zone)
{
    switch (range) {
    case ChartTimeRange::Week:
        return LocalCalendar::addDays(now, -7, zone);
    case ChartTimeRange::Month:
        return LocalCalendar::addMonths(now, -1, zone);
    case ChartTimeRange::Quarter:
        return LocalCalendar::addMonths(now, -3, zone);
    case ChartTimeRange::Year:
        return LocalCalendar::addYears(now, -1, zone);
    }
    return now;
}

// The chart's days as the instants they start at, so that a session finds its
// day by a search instead of a time-zone conversion per session.
class ChartDays
{
public:
    ChartDays(const QDateTime& from, const QDateTime& now, const QTimeZone& zone)
        : m_zone(zone)
    {
        const QDate first = from.toTimeZone(zone).date();
        const QDate last = now.toTimeZone(zone).date().addDays(1);
        for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1))
            m_starts.push_back(LocalCalendar::startOfDay(day, zone).toMSecsSinceEpoch());
        m_sums.assign(m_starts.size(), 0);
    }

    void add(qint64 startedAt, const QDateTime& started, qint64 seconds)
    {
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), startedAt);
        if (after != m_starts.begin() && after != m_starts.end()) {
            qint64& sum = m_sums[std::size_t(after - m_starts.begin() - 1)];
            sum = saturatingAdd(sum, seconds);
            return;
        }
        // A start past tomorrow (a device clock ahead): rare, so looked up one by one.
        const QDate day = started.toTimeZone(m_zone).date();
        qint64& sum = m_later[day];
        sum = saturatingAdd(sum, seconds);
    }

    QList<ChartDataPoint> points() const
    {
        QList<ChartDataPoint> points;
        for (std::size_t i = 0; i < m_sums.size(); ++i) {
            if (m_sums[i] >= 1)
                points.append({ QDateTime::fromMSecsSinceEpoch(m_starts[i], m_zone), m_sums[i] });
        }
        for (const auto& [day, sum] : m_later) {
            if (sum >= 1)
                points.append({ LocalCalendar::startOfDay(day, m_zone), sum });
        }
        std::sort(points.begin(), points.end(),
            [](const ChartDataPoint& a, const ChartDataPoint& b) { return a.date < b.date; });
        return points;
    }

private:
    QTimeZone m_zone;
    std::vector<qint64> m_starts;
    std::vector<qint64> m_sums;
    std::map<QDate, qint64> m_later;
};

QStringList insightsOf(const TimeTrackingFigures& figures, qint64 sessionCount, qint64 pomodoroCount)
{
    QStringList insights;
    if (figures.trackedSecondsToday >= 1)
        insights.append(
            QStringLiteral("You've worked %1 today").arg(formatDuration(figures.trackedSecondsToday)));
    if (figures.trackedSecondsLastWeek >= 1)
        insights.append(QStringLiteral("Daily average this week: %1")
                            .arg(formatDuration(figures.trackedSecondsLastWeek / 7)));
    if (sessionCount >= 1)
        insights.append(QStringLiteral("Average session length: %1")
                            .arg(formatDuration(figures.trackedSecondsTotal / sessionCount)));
    if (pomodoroCount >= 1)
        insights.append(QString::asprintf("%.0f%% of sessions use Pomodoro technique",
            double(pomodoroCount) / double(sessionCount) * 100.0));
    if (insights.isEmpty())
        insights.append(QStringLiteral("Start tracking time to see insights!"));
    return insights;
}

} // namespace

TimeTrackingFigures TimeTrackingFigures::compute(const QList<TrackedSession>& sessions, ChartTimeRange range,
    qint64 liveSessionSeconds, const QDateTime& now, const QTimeZone& zone)
{
    const TrackedTime::Window today = TrackedTime::today(now, zone);
    const qint64 todayStart = today.start.toMSecsSinceEpoch();
    const qint64 todayEnd = today.end.toMSecsSinceEpoch();
    const qint64 weekStart = msecs(LocalCalendar::addDays(now, -7, zone), now);
    const qint64 monthStart = msecs(LocalCalendar::addMonths(now, -1, zone), now);
    const qint64 yearStart = msecs(LocalCalendar::addYears(now, -1, zone), now);
    const QDateTime stepped = chartStart(range, now, zone);
    const QDateTime chartFrom = stepped.isValid() ? stepped : now;
    const qint64 chartFromMs = chartFrom.toMSecsSinceEpoch();
    ChartDays days(chartFrom, now, zone);

    TimeTrackingFigures figures;
    PomodoroTodayStats& pomodoro = figures.pomodoro;
    qint64 pomodoroCount = 0;
    for (const TrackedSession& session : sessions) {
        const qint64 startedAt = session.startedAt.toMSecsSinceEpoch();
        const qint64 seconds = session.durationSeconds;
        const bool isToday = startedAt >= todayStart && startedAt < todayEnd;
        figures.trackedSecondsTotal = saturatingAdd(figures.trackedSecondsTotal, seconds);
        if (isToday)
            figures.trackedSecondsToday = saturatingAdd(figures.trackedSecondsToday, seconds);
        if (startedAt >= weekStart)
            figures.trackedSecondsLastWeek = saturatingAdd(figures.trackedSecondsLastWeek, seconds);
        if (startedAt >= monthStart)
            figures.trackedSecondsLastMonth = saturatingAdd(figures.trackedSecondsLastMonth, seconds);
        if (startedAt >= yearStart)
            figures.trackedSecondsLastYear = saturatingAdd(figures.trackedSecondsLastYear, seconds);
        if (startedAt >= chartFromMs)
            days.add(startedAt, session.startedAt, seconds);
        if (session.isPomodoroSession) {
            ++pomodoroCount;
            if (isToday) {
                ++pomodoro.sessionCount;
                pomodoro.cycles = saturatingAdd(pomodoro.cycles, session.pomodoroCyclesCompleted);
                pomodoro.breakSeconds = saturatingAdd(pomodoro.breakSeconds, session.breakTimeSeconds);
                pomodoro.focusSeconds = saturatingAdd(pomodoro.focusSeconds, seconds);
            }
        }
    }

    for (qint64* sum :
        { &figures.trackedSecondsToday, &figures.trackedSecondsLastWeek, &figures.trackedSecondsLastMonth,
            &figures.trackedSecondsLastYear, &figures.trackedSecondsTotal })
        *sum = saturatingAdd(*sum, liveSessionSeconds);
    if (pomodoro.sessionCount > 0)
        pomodoro.averageFocus = pomodoro.focusSeconds / pomodoro.sessionCount;
    const qint64 worked = saturatingAdd(pomodoro.focusSeconds, pomodoro.breakSeconds);
    if (worked >= 1)
        pomodoro.ratio = double(pomodoro.focusSeconds) / double(worked);
    figures.chartData = days.points();
    figures.insights = insightsOf(figures, sessions.size(), pomodoroCount);
    return figures;
}

QString TimeTrackingFigures::focusRatioText() const
{
    return QString::asprintf("%.1f%%", pomodoro.ratio * 100.0);
}
