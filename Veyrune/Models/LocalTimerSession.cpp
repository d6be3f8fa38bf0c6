#include "LocalTimerSession.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalTimerSession::schemaMetadata()
{
    using FieldEntry::of;
    return TimerSessionFieldSet::sessionEntries({
        of<std::optional<QUuid>>("goalId"),
        of<std::optional<QUuid>>("taskId"),
        of<std::optional<QUuid>>("habitId"),
    });
}

LocalTimerSession::LocalTimerSession(const QUuid& localId, const std::optional<QUuid>& goalId,
    const std::optional<QUuid>& taskId, const std::optional<QUuid>& habitId, const QUuid& userId,
    const QDateTime& startedAt)
{
    setLocalId(localId);
    setGoalId(goalId);
    setTaskId(taskId);
    setHabitId(habitId);
    setUserId(userId);
    setStartedAt(startedAt);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}

void LocalTimerSession::complete(const QDateTime& endedAt, const std::optional<QString>& notes)
{
    setEndedAt(endedAt);
    setNotes(notes);
    // Whole seconds, truncated toward zero: 59.9 s counts as 59.
    const qint64 span = startedAt().msecsTo(endedAt) / 1000;
    setDurationSeconds(span - breakTimeSeconds());
    const std::optional<qint64> target = targetDurationSeconds();
    setWasCompleted(!target || durationSeconds() >= *target);
    stamp();
}

void LocalTimerSession::recordPomodoroCycle()
{
    setPomodoroCyclesCompleted(pomodoroCyclesCompleted() + 1);
    stamp();
}

void LocalTimerSession::addBreakTime(qint64 seconds)
{
    setBreakTimeSeconds(breakTimeSeconds() + seconds);
    stamp();
}

void LocalTimerSession::stamp()
{
    setUpdatedAt(Clock::now());
    setPending(true);
}
