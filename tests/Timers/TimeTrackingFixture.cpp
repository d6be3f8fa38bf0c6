#include "TimeTrackingFixture.h"

#include <QRandomGenerator>

namespace {

QCoro::Task<TimerSessionLoading::Loaded> answer(QList<TrackedSession> sessions)
{
    co_return TimerSessionLoading::Loaded { TimerSessionLoading::Loaded::Source::Backend,
        std::move(sessions) };
}

} // namespace

namespace TimeTrackingFixture {

TrackedSession session(const QDateTime& startedAt, qint64 seconds, bool pomodoro, qint64 cycles,
    qint64 breakSeconds, bool completed)
{
    TrackedSession s;
    s.localId = QUuid::createUuid();
    s.startedAt = startedAt.toUTC();
    s.endedAt = s.startedAt.addSecs(seconds + breakSeconds);
    s.durationSeconds = seconds;
    s.isPomodoroSession = pomodoro;
    s.pomodoroCyclesCompleted = cycles;
    s.breakTimeSeconds = breakSeconds;
    s.wasCompleted = completed;
    return s;
}

QList<TrackedSession> monthOfWork(const QUuid& goalId, const QDateTime& now)
{
    QRandomGenerator random(2026);
    QList<TrackedSession> sessions;
    for (int daysAgo = 0; daysAgo < 31; ++daysAgo) {
        if (daysAgo % 7 == 5)
            continue; // a day off each week
        const QDate day = now.toLocalTime().date().addDays(-daysAgo);
        const int count = 1 + int(random.bounded(3));
        for (int i = 0; i < count; ++i) {
            const QDateTime start(day, QTime(8 + 3 * i, int(random.bounded(50))));
            if (start > now)
                continue;
            const bool pomodoro = (daysAgo + i) % 2 == 0;
            const qint64 cycles = pomodoro ? 1 + random.bounded(3) : 0;
            const qint64 seconds = pomodoro ? cycles * 1500 : 1200 + random.bounded(4800);
            TrackedSession s = session(start, seconds, pomodoro, cycles, cycles * 300, seconds >= 2700);
            s.goalId = goalId;
            sessions.append(s);
        }
    }
    std::sort(sessions.begin(), sessions.end(),
        [](const TrackedSession& a, const TrackedSession& b) { return a.startedAt > b.startedAt; });
    return sessions;
}

TimerSessionLoading::Loader answering(QList<TrackedSession> sessions)
{
    return [sessions](ItemKind, QUuid) { return answer(sessions); };
}

} // namespace TimeTrackingFixture
