#pragma once

#include "TimerSessionFieldSet.h"

struct TimerSessionPositions
{
    enum Property {
        LocalId,
        GoalId,
        TaskId,
        HabitId,
        UserId,
        StartedAt,
        EndedAt,
        DurationSeconds,
        TargetDurationSeconds,
        WasCompleted,
        PomodoroCyclesCompleted,
        BreakTimeSeconds,
        IsPomodoroSession,
        Notes,
        CreatedAt,
        UpdatedAt,
        Pending
    };
};

// The session the timers write for goals, tasks and habits alike; the timers set
// exactly one of the three item ids.
class LocalTimerSession final : public TimerSessionFields<LocalTimerSession, TimerSessionPositions>
{
public:
    static constexpr const char* entityName = "LocalTimerSession";
    static PropertyList schemaMetadata();

    using TimerSessionFields::TimerSessionFields;
    LocalTimerSession(const QUuid& localId, const std::optional<QUuid>& goalId,
        const std::optional<QUuid>& taskId, const std::optional<QUuid>& habitId, const QUuid& userId,
        const QDateTime& startedAt);

    std::optional<QUuid> goalId() const { return get<std::optional<QUuid>>(GoalId); }
    void setGoalId(const std::optional<QUuid>& v) { set(GoalId, v); }
    std::optional<QUuid> taskId() const { return get<std::optional<QUuid>>(TaskId); }
    void setTaskId(const std::optional<QUuid>& v) { set(TaskId, v); }
    std::optional<QUuid> habitId() const { return get<std::optional<QUuid>>(HabitId); }
    void setHabitId(const std::optional<QUuid>& v) { set(HabitId, v); }

    // Worked seconds are the span less the breaks, not clamped; the target is met
    // when there is none or the worked seconds reach it. Completing again
    // recomputes from the same start.
    void complete(const QDateTime& endedAt, const std::optional<QString>& notes);
    void recordPomodoroCycle();
    void addBreakTime(qint64 seconds);

private:
    void stamp();
};
