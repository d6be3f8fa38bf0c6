#pragma once

#include <QDateTime>
#include <QUuid>

#include <optional>

class LocalTimerSession;
struct RemoteTimerSession;

// One timed run as the time-tracking screen shows it, whether it came from the
// backend or from this device's store. A copyable value: the screen keeps
// loaded sessions for as long as it is open and never stores them.
struct TrackedSession
{
    QUuid localId;
    std::optional<QUuid> goalId;
    std::optional<QUuid> taskId;
    std::optional<QUuid> habitId;
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;
    qint64 durationSeconds = 0;
    bool isPomodoroSession = false;
    qint64 pomodoroCyclesCompleted = 0;
    qint64 breakTimeSeconds = 0;
    bool wasCompleted = false;

    static TrackedSession of(const LocalTimerSession& session);

    bool operator==(const TrackedSession&) const = default;
};

// A backend row as a session; an absent flag or count reads as false or 0.
TrackedSession sessionFromRemote(const RemoteTimerSession& row);
