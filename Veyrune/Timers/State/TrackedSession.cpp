#include "TrackedSession.h"

#include "Veyrune/Backend/RemoteTimerSession.h"
#include "Veyrune/Models/LocalTimerSession.h"

TrackedSession TrackedSession::of(const LocalTimerSession& session)
{
    return { session.localId(), session.goalId(), session.taskId(), session.habitId(), session.startedAt(),
        session.endedAt(), session.durationSeconds(), session.isPomodoroSession(),
        session.pomodoroCyclesCompleted(), session.breakTimeSeconds(), session.wasCompleted() };
}

TrackedSession sessionFromRemote(const RemoteTimerSession& row)
{
    return { row.id, row.goalId, row.taskId, row.habitId, row.startedAt, row.endedAt, row.durationSeconds,
        row.isPomodoroSession.value_or(false), row.pomodoroCyclesCompleted.value_or(0),
        row.breakTimeSeconds.value_or(0), row.wasCompleted.value_or(false) };
}
