#pragma once

#include "Veyrune/Timers/State/TimeTrackingState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

struct AppEnvironment;
class SegmentedChoice;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class StatCard;
class TimeChartView;
class TimeTrackingSection;

// The time-tracking screen of one goal, task or habit: quick totals, a chart
// over a chosen range, today's pomodoro figures, insights and the recent
// sessions, each section switched by its own setting, with "Done" and an
// export menu (CSV, JSON, a report copied to the clipboard). The sessions come
// from every device through the backend, or from this computer when it cannot
// be reached; F5 loads them again.
class TimeTrackingDetailView : public QWidget
{
    Q_OBJECT

public:
    // loader: where the sessions come from; none loads through the environment's backend.
    TimeTrackingDetailView(AppEnvironment& env, TimeTrackingItem item,
        TimerSessionLoading::Loader loader = {}, QWidget* parent = nullptr);
    ~TimeTrackingDetailView() override;

    TimeTrackingState& state() { return m_state; }

Q_SIGNALS:
    // "Done": the host closes the screen.
    void done();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class ExportFormat { Csv, Json };

    QWidget* buildToolbar();
    void buildQuickStats();
    void buildCharts();
    void buildPomodoroStats();
    void buildInsights();
    void buildRecentSessions();
    void refresh();
    void refreshChart(const TimeTrackingFigures& figures);
    void refreshSessions();
    void showSections();
    QCoro::Task<void> exportSessions(ExportFormat format);
    void shareReport();

    AppEnvironment& m_env;
    TimeTrackingState m_state;
    QVBoxLayout* m_sections = nullptr;
    QLabel* m_status = nullptr;
    QToolButton* m_export = nullptr;
    TimeTrackingSection* m_quickStats = nullptr;
    TimeTrackingSection* m_charts = nullptr;
    TimeTrackingSection* m_pomodoroStats = nullptr;
    TimeTrackingSection* m_insights = nullptr;
    TimeTrackingSection* m_recent = nullptr;
    QList<StatCard*> m_totals;
    QList<StatCard*> m_pomodoro;
    SegmentedChoice* m_ranges = nullptr;
    SegmentedChoice* m_types = nullptr;
    TimeChartView* m_chart = nullptr;
    QVBoxLayout* m_insightRows = nullptr;
    QVBoxLayout* m_sessionRows = nullptr;
};
