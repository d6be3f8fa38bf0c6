#pragma once

#include "TickSource.h"
#include "TimedItem.h"
#include "TimerNotifications.h"

#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Sync/SyncBlocks.h"

#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class LocalGoal;
class LocalHabit;
class LocalTask;
class LocalTimerSession;
class ModelContext;
class AppNotices;
class NotificationDispatcher;
class PomodoroPresenter;
class StartHooks;
class UserDefaults;

// The work timer: one goal, task or habit at a time, timed once a second, with
// the pomodoro cycle of work and breaks. A run becomes a stored, pending timer
// session when it stops; while it runs, background sync waits. Main thread only.
//
// The program has one, handed to whoever needs it. Releasing it stops and
// saves the running session, so a closed window can neither lose it nor
// leave sync blocked.
class TimerManager : public TimerControl
{
    Q_OBJECT

public:
    // The signed-in user's id, or none when signed out.
    using CurrentUser = std::function<std::optional<QUuid>()>;

    // What the timer works with; all outlive it.
    struct Services
    {
        ModelContext& context;
        // The store's syncing, held back while a session runs.
        SyncBlocks& syncBlocks;
        UserDefaults& defaults;
        // Where the timer's start and stop are told and the toast's answers come from.
        AppNotices& center;
        // The desktop notifications of the target and the pomodoro cycle, and their answers.
        NotificationDispatcher& dispatcher;
        StartHooks& startHooks;
        CurrentUser currentUser;
    };

    // ticks: the once-a-second beat; none gives the real one.
    explicit TimerManager(
        Services services, std::unique_ptr<TickSource> ticks = {}, QObject* parent = nullptr);
    ~TimerManager() override;

    TimerState state() const override { return m_state; }
    // The running session; it reaches the store when the timer stops.
    const LocalTimerSession* currentSession() const { return m_session.get(); }
    // What the running timer times; none while stopped.
    const std::optional<TimedItem>& currentItem() const { return m_item; }
    qint64 workElapsedSeconds() const override { return m_workElapsed; }
    qint64 breakElapsedSeconds() const { return m_breakElapsed; }
    qint64 pomodoroWorkCycleElapsed() const { return m_cycleElapsed; }

    // Asks the main window for the break overlay inside its window: set when a
    // break starts and no break window is attached.
    bool showBreakOverlay() const { return m_showBreakOverlay; }
    // The main window's in-window prompt; the timer itself only lowers it.
    bool showPomodoroToast() const { return m_showPomodoroToast; }
    void setShowPomodoroToast(bool show);
    QString pomodoroToastTitle() const { return m_toastTitle; }
    QString pomodoroToastMessage() const { return m_toastMessage; }

    bool usePomodoroTimer() const { return m_usePomodoro; }
    // Also stores the choice in the settings.
    void setUsePomodoroTimer(bool use);

    // The toast panel and break window; held weakly.
    void setBreakPresenter(PomodoroPresenter* presenter);

    // Starts timing when the timer is stopped and someone is signed in; a
    // target of seconds, if given, is announced once when the work reaches it.
    void startGoalTimer(const LocalGoal& goal, std::optional<qint64> targetDurationSeconds = {}) override;
    void startTaskTimer(const LocalTask& task, std::optional<qint64> targetDurationSeconds = {}) override;
    void startHabitTimer(const LocalHabit& habit, std::optional<qint64> targetDurationSeconds = {}) override;
    void start(const TimedItem& item, std::optional<qint64> targetDurationSeconds);

    void stopTimer() override;
    // Ends the running session, break included, stores it and lets sync run again.
    Result<void> stopAndSave() override;

    // Stores a finished stretch of work on a goal or task that ran without the timer.
    Result<void> logCompletedSession(LocalGoal& goal, qint64 durationSeconds) override;
    Result<void> logCompletedSession(LocalTask& task, qint64 durationSeconds) override;

    void completeWorkCycle();
    void startBreak();
    void snooze();
    void endBreak();

    std::optional<QUuid> timedItemId() const override;

    // Stored sessions of the goal only: the running one is not counted.
    qint64 totalTrackedSeconds(const LocalGoal& goal) const override;

    const QSet<QString>& notificationRequestIds() const { return m_notifications.requestIds(); }

private:
    // A finished session of `item` and the start rule on the item.
    template <typename Item>
    Result<void> logSession(Item& item, qint64 durationSeconds);
    void tick();
    bool pomodoroStep();
    void scheduleTimerNotifications(const QString& itemTitle);
    void scheduleAgainAfterBreak();
    std::optional<QString> itemTitle(ItemKind kind, const QUuid& id) const;
    void markItemStarted(ItemKind kind, const QUuid& id);
    void resetAfterStop();
    void showToast(const QString& title, const QString& message, double seconds);

    ModelContext& m_context;
    SyncBlocks& m_syncBlocks;
    UserDefaults& m_defaults;
    AppNotices& m_center;
    TimerNotifications m_notifications;
    StartHooks& m_startHooks;
    CurrentUser m_currentUser;
    std::unique_ptr<TickSource> m_ticks;
    QPointer<PomodoroPresenter> m_presenter;

    TimerState m_state = TimerState::Stopped;
    std::unique_ptr<LocalTimerSession> m_session;
    // Held while a session runs: a sync would write what the session saves.
    SyncBlocks::Hold m_syncHold;
    std::optional<TimedItem> m_item;
    qint64 m_workElapsed = 0;
    qint64 m_breakElapsed = 0;
    qint64 m_cycleElapsed = 0;
    bool m_showBreakOverlay = false;
    bool m_showPomodoroToast = false;
    QString m_toastTitle;
    QString m_toastMessage;
    bool m_usePomodoro = false;
    // Announced once per session, not on every second past the target.
    bool m_targetAnnounced = false;
    // One cycle per crossing of the work length, however long the prompt waits.
    bool m_cycleRecorded = false;
};
