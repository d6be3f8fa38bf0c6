#pragma once

#include "ChartTimeRange.h"
#include "ChartType.h"
#include "TimeTrackingFigures.h"
#include "TimeTrackingItem.h"
#include "TimerSessionLoading.h"
#include "TrackedSession.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

class TimerControl;
class UserDefaults;

// The time-tracking screen of one goal, task or habit: which sections show,
// the chart's range and type (remembered for the next screen), the loaded
// sessions and the figures drawn from them. Main thread only.
class TimeTrackingState : public QObject
{
    Q_OBJECT

public:
    enum class Section { QuickStats, Charts, PomodoroStats, ProductivityInsights, SessionsList };

    static constexpr int RecentSessionCount = 10;
    static constexpr int LoadDelayMs = 100;

    struct Services
    {
        // Loads the item's sessions (TimerSessionLoading::loader in the program).
        TimerSessionLoading::Loader load;
        UserDefaults& defaults;
        // Adds the running session's seconds to the totals; none: no timer.
        QPointer<TimerControl> timer;
    };

    TimeTrackingState(TimeTrackingItem item, Services services, QObject* parent = nullptr);

    const TimeTrackingItem& item() const { return m_item; }

    // The screen's settings, read at each use so a change elsewhere shows at once.
    bool showsSection(Section section) const;
    bool showsExportOptions() const;
    static QString settingsKey(Section section);

    ChartTimeRange chartTimeRange() const { return m_chartTimeRange; }
    ChartType chartType() const { return m_chartType; }
    // A choice the user makes; it becomes the start of every later screen.
    void setChartTimeRange(ChartTimeRange range);
    void setChartType(ChartType type);

    const QList<TrackedSession>& timerSessions() const { return m_sessions; }
    QList<TrackedSession> recentSessions() const { return m_sessions.mid(0, RecentSessionCount); }
    bool isLoading() const { return m_isLoading; }

    // The screen appears: the stored chart choices apply now, the load starts shortly after.
    void appear();
    // Starts a load; a newer load replaces an older one that has not ended.
    QCoro::Task<void> startLoadingSessions();

    TimeTrackingFigures figures() const;
    // The duration text of this screen's item ("1 day" for a goal counted in days).
    QString durationText(qint64 seconds) const;

Q_SIGNALS:
    void sessionsChanged();
    void isLoadingChanged(bool loading);
    void chartChoiceChanged();
    void settingsChanged();

private:
    void applyStoredChartChoices();
    void setLoading(bool loading);

    TimeTrackingItem m_item;
    Services m_services;
    ChartTimeRange m_chartTimeRange = ChartTimeRange::Week;
    ChartType m_chartType = ChartType::Bar;
    QList<TrackedSession> m_sessions;
    bool m_isLoading = true;
    quint64 m_loadGeneration = 0;
};
