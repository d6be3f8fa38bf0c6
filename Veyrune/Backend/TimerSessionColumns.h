#pragma once

#include "RecordCoding.h"

// What a "timer_sessions" row says about one timed stretch, the same as pulled and as
// sent; at most one of the three item ids names what was timed.
struct TimerSessionColumns
{
    std::optional<QUuid> goalId {};
    std::optional<QUuid> taskId {};
    std::optional<QUuid> habitId {};
    QUuid userId {};
    QDateTime startedAt {};
    std::optional<QDateTime> endedAt {};
    qint64 durationSeconds = 0;
    std::optional<qint64> targetDurationSeconds {};
    bool wasCompleted = false;
    qint64 pomodoroCyclesCompleted = 0;
    qint64 breakTimeSeconds = 0;
    bool isPomodoroSession = false;
    std::optional<QString> notes {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("goal_id", self.goalId);
        v("task_id", self.taskId);
        v("habit_id", self.habitId);
        v("user_id", self.userId);
        v("started_at", self.startedAt);
        v("ended_at", self.endedAt);
        v("duration_seconds", self.durationSeconds);
        v("target_duration_seconds", self.targetDurationSeconds);
        v("was_completed", self.wasCompleted);
        v("pomodoro_cycles_completed", self.pomodoroCyclesCompleted);
        v("break_time_seconds", self.breakTimeSeconds);
        v("is_pomodoro_session", self.isPomodoroSession);
        v("notes", self.notes);
    }

    bool operator==(const TimerSessionColumns&) const = default;
};
