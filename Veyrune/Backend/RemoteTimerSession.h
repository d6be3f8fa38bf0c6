#pragma once

#include "RecordCoding.h"

// A "timer_sessions" row as the time-tracking readers see it: what was timed,
// when and for how long. The readers only read, so every column but the ids,
// the start and the duration may be missing or null.
struct RemoteTimerSession
{
    QUuid id {};
    std::optional<QUuid> goalId {};
    std::optional<QUuid> taskId {};
    std::optional<QUuid> habitId {};
    QUuid userId {};
    QDateTime startedAt {};
    std::optional<QDateTime> endedAt {};
    qint64 durationSeconds = 0;
    std::optional<bool> isPomodoroSession {};
    std::optional<qint64> pomodoroCyclesCompleted {};
    std::optional<qint64> breakTimeSeconds {};
    std::optional<bool> wasCompleted {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("task_id", self.taskId);
        v("habit_id", self.habitId);
        v("user_id", self.userId);
        v("started_at", self.startedAt);
        v("ended_at", self.endedAt);
        v("duration_seconds", self.durationSeconds);
        v("is_pomodoro_session", self.isPomodoroSession);
        v("pomodoro_cycles_completed", self.pomodoroCyclesCompleted);
        v("break_time_seconds", self.breakTimeSeconds);
        v("was_completed", self.wasCompleted);
    }

    static Result<RemoteTimerSession> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteTimerSession>(o);
    }
    bool operator==(const RemoteTimerSession&) const = default;
};
