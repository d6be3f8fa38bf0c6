#pragma once

#include "ChartDataPoint.h"
#include "ChartTimeRange.h"
#include "TrackedSession.h"

#include <QList>
#include <QStringList>
#include <QTimeZone>

// Today's pomodoro sessions in numbers.
struct PomodoroTodayStats
{
    qint64 cycles = 0;
    qint64 breakSeconds = 0;
    qint64 focusSeconds = 0;
    qint64 sessionCount = 0;
    qint64 averageFocus = 0; // whole seconds per session
    double ratio = 0; // focus / (focus + breaks), 0 when both are 0

    bool operator==(const PomodoroTodayStats&) const = default;
};

// Everything the time-tracking screen shows about one item's sessions,
// computed in one pass. The totals add the seconds of a timer running for the
// item now; the chart and the pomodoro figures count loaded sessions only.
struct TimeTrackingFigures
{
    qint64 trackedSecondsToday = 0;
    qint64 trackedSecondsLastWeek = 0; // the last seven days up to now, not the calendar week
    qint64 trackedSecondsLastMonth = 0;
    qint64 trackedSecondsLastYear = 0;
    qint64 trackedSecondsTotal = 0;
    // One point per day of the range with at least one second, earliest first.
    QList<ChartDataPoint> chartData;
    PomodoroTodayStats pomodoro;
    QStringList insights;

    // sessions: newest first, as loaded.
    static TimeTrackingFigures compute(const QList<TrackedSession>& sessions, ChartTimeRange range,
        qint64 liveSessionSeconds, const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone());

    // "83.3%"
    QString focusRatioText() const;
};
