#include "FakeTimerControl.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalTask.h"

void FakeTimerControl::recordStart(const QString& kind, const QUuid& itemId, std::optional<qint64> target)
{
    if (m_state != TimerState::Stopped)
        return;
    m_starts.append({ kind, itemId, target });
    setRunning(TimerState::Working, 0);
}

std::optional<QUuid> FakeTimerControl::timedItemId() const
{
    if (m_state == TimerState::Stopped)
        return std::nullopt;
    if (!m_timedItem.isNull())
        return m_timedItem;
    if (m_starts.isEmpty())
        return std::nullopt;
    return m_starts.last().itemId;
}

void FakeTimerControl::startGoalTimer(const LocalGoal& goal, std::optional<qint64> targetDurationSeconds)
{
    recordStart(QStringLiteral("goal"), goal.localId(), targetDurationSeconds);
}

void FakeTimerControl::startTaskTimer(const LocalTask& task, std::optional<qint64> targetDurationSeconds)
{
    recordStart(QStringLiteral("task"), task.localId(), targetDurationSeconds);
}

void FakeTimerControl::startHabitTimer(const LocalHabit& habit, std::optional<qint64> targetDurationSeconds)
{
    recordStart(QStringLiteral("habit"), habit.localId(), targetDurationSeconds);
}

void FakeTimerControl::stopTimer()
{
    ++m_stops;
    setRunning(TimerState::Stopped, 0);
}

Result<void> FakeTimerControl::stopAndSave()
{
    if (m_state != TimerState::Stopped)
        stopTimer();
    return {};
}

Result<void> FakeTimerControl::logCompletedSession(LocalGoal& goal, qint64 durationSeconds)
{
    if (sessionRefusal)
        return Error { *sessionRefusal };
    m_tracked[goal.localId()] += durationSeconds;
    m_logged.append(durationSeconds);
    m_loggedItems.append(goal.localId());
    Q_EMIT changed();
    return {};
}

Result<void> FakeTimerControl::logCompletedSession(LocalTask& task, qint64 durationSeconds)
{
    if (sessionRefusal)
        return Error { *sessionRefusal };
    m_logged.append(durationSeconds);
    m_loggedItems.append(task.localId());
    Q_EMIT changed();
    return {};
}

qint64 FakeTimerControl::totalTrackedSeconds(const LocalGoal& goal) const
{
    return m_tracked.value(goal.localId());
}

void FakeTimerControl::setRunning(TimerState state, qint64 workElapsedSeconds)
{
    m_state = state;
    m_elapsed = workElapsedSeconds;
    Q_EMIT changed();
}
