#pragma once

#include "TimerState.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

class LocalGoal;
class LocalHabit;
class LocalTask;

// The work timer as screens see it: whether and how long it runs, and
// starting and stopping it. The timer subsystem implements it; screens get it
// through AppEnvironment and never reach for the timer's global instance.
class TimerControl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual TimerState state() const = 0;
    // Work seconds counted since the running timer started.
    virtual qint64 workElapsedSeconds() const = 0;
    // The goal, task or habit the running timer times; none while stopped.
    virtual std::optional<QUuid> timedItemId() const = 0;

    // Each starts only while the timer is stopped, someone is signed in and
    // starts are not refused; a target, if given, is announced once when the
    // work reaches it.
    virtual void startGoalTimer(const LocalGoal& goal, std::optional<qint64> targetDurationSeconds = {}) = 0;
    virtual void startTaskTimer(const LocalTask& task, std::optional<qint64> targetDurationSeconds = {}) = 0;
    virtual void startHabitTimer(const LocalHabit& habit, std::optional<qint64> targetDurationSeconds = {})
        = 0;
    // Stops the running timer and stores its session; a session the store
    // refused is logged, as nobody waits on this stop to be told.
    virtual void stopTimer() = 0;
    // The same, answering whether the session reached the store (nothing
    // running is a success; a failure names the session). Sign-out
    // calls it before its last sync and the wipe, so the session is the
    // signed-in user's and travels with that sync.
    virtual Result<void> stopAndSave() = 0;
    // Stores a finished stretch of work on a goal or task that ran without
    // the timer. A failure (nobody signed in, the save failed) says why and
    // leaves no session behind.
    virtual Result<void> logCompletedSession(LocalGoal& goal, qint64 durationSeconds) = 0;
    virtual Result<void> logCompletedSession(LocalTask& task, qint64 durationSeconds) = 0;
    // The stored sessions' seconds of the goal; the running one is not counted.
    virtual qint64 totalTrackedSeconds(const LocalGoal& goal) const = 0;
    // Work seconds of the running timer when it times this item, else 0.
    qint64 liveSeconds(const QUuid& itemId) const
    {
        return isActive() && timedItemId() == itemId ? workElapsedSeconds() : 0;
    }

    // Refused while a sign-out runs: a session started then would be saved
    // into the store the sign-out is about to wipe, and never reach the server.
    void setStartsRefused(bool refused) { m_startsRefused = refused; }
    bool startsRefused() const { return m_startsRefused; }

    bool isRunning() const { return state() == TimerState::Working || state() == TimerState::OnBreak; }
    bool isActive() const { return state() != TimerState::Stopped; }
    // Whole minutes (past 59 too), then two-digit seconds: "62:05".
    QString formattedWorkTime() const;

Q_SIGNALS:
    // Any of the values above moved; screens read them again.
    void changed();

private:
    bool m_startsRefused = false;
};
