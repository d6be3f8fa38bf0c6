#pragma once

#include "Veyrune/App/TimerControl.h"

#include <QHash>
#include <QList>

// A work timer that only records what screens ask of it. Tests set its state
// to show a screen with a running timer.
class FakeTimerControl : public TimerControl
{
    Q_OBJECT

public:
    struct Start
    {
        QString kind; // "goal", "task" or "habit"
        QUuid itemId;
        std::optional<qint64> targetDurationSeconds;
    };

    TimerState state() const override { return m_state; }
    qint64 workElapsedSeconds() const override { return m_elapsed; }
    std::optional<QUuid> timedItemId() const override;
    void startGoalTimer(const LocalGoal& goal, std::optional<qint64> targetDurationSeconds = {}) override;
    void startTaskTimer(const LocalTask& task, std::optional<qint64> targetDurationSeconds = {}) override;
    void startHabitTimer(const LocalHabit& habit, std::optional<qint64> targetDurationSeconds = {}) override;
    void stopTimer() override;
    Result<void> stopAndSave() override;
    void logCompletedSession(LocalGoal& goal, qint64 durationSeconds) override;
    qint64 totalTrackedSeconds(const LocalGoal& goal) const override;
    qint64 liveGoalSeconds(const QUuid& goalId) const override
    {
        return m_state != TimerState::Stopped && goalId == m_timedGoal ? m_elapsed : 0;
    }
    // The goal the running timer times (setRunning starts it).
    void setTimedGoal(const QUuid& goalId) { m_timedGoal = goalId; }

    void setRunning(TimerState state, qint64 workElapsedSeconds);
    void setTrackedSeconds(const QUuid& goalId, qint64 seconds) { m_tracked[goalId] = seconds; }

    const QList<Start>& starts() const { return m_starts; }
    // The durations logCompletedSession() was given, in order.
    const QList<qint64>& loggedSessions() const { return m_logged; }
    int stops() const { return m_stops; }

private:
    void recordStart(const QString& kind, const QUuid& itemId, std::optional<qint64> target);

    TimerState m_state = TimerState::Stopped;
    qint64 m_elapsed = 0;
    QList<Start> m_starts;
    int m_stops = 0;
    QHash<QUuid, qint64> m_tracked;
    QUuid m_timedGoal;
    QList<qint64> m_logged;
};
