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
    Result<void> logCompletedSession(LocalGoal& goal, qint64 durationSeconds) override;
    Result<void> logCompletedSession(LocalTask& task, qint64 durationSeconds) override;
    qint64 totalTrackedSeconds(const LocalGoal& goal) const override;
    // The item the running timer times (setRunning starts it); the last start's when none is set.
    void setTimedItem(const QUuid& itemId) { m_timedItem = itemId; }

    void setRunning(TimerState state, qint64 workElapsedSeconds);
    void setTrackedSeconds(const QUuid& goalId, qint64 seconds) { m_tracked[goalId] = seconds; }

    const QList<Start>& starts() const { return m_starts; }
    // While set, logCompletedSession() fails with these words and logs nothing.
    std::optional<QString> sessionRefusal;
    // The durations logCompletedSession() was given, in order.
    const QList<qint64>& loggedSessions() const { return m_logged; }
    // The goals and tasks they were logged on, in the same order.
    const QList<QUuid>& loggedItems() const { return m_loggedItems; }
    int stops() const { return m_stops; }

private:
    void recordStart(const QString& kind, const QUuid& itemId, std::optional<qint64> target);

    TimerState m_state = TimerState::Stopped;
    qint64 m_elapsed = 0;
    QList<Start> m_starts;
    int m_stops = 0;
    QHash<QUuid, qint64> m_tracked;
    QUuid m_timedItem;
    QList<qint64> m_logged;
    QList<QUuid> m_loggedItems;
};
