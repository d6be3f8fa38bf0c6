#pragma once

#include "Veyrune/Timers/State/TimerSessionLoading.h"

#include <QDateTime>

// Sessions as a time-tracking screen loads them, for screen tests and the gallery.
namespace TimeTrackingFixture {

TrackedSession session(const QDateTime& startedAt, qint64 seconds, bool pomodoro = false, qint64 cycles = 0,
    qint64 breakSeconds = 0, bool completed = false);

// A month of work on one goal up to `now`: most days one to three sessions,
// some of them pomodoro sessions, newest first.
QList<TrackedSession> monthOfWork(const QUuid& goalId, const QDateTime& now);

// A loader that hands out `sessions` as the backend's answer.
TimerSessionLoading::Loader answering(QList<TrackedSession> sessions);

} // namespace TimeTrackingFixture
