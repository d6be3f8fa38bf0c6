#pragma once

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/InviteLinkHandler.h"
#include "Veyrune/App/RootGate.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/StoreSyncing.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

class SessionStore;

// An invitation-link handler that records what the gate hands it.
class RecordingInviteLinks : public InviteLinkHandler
{
public:
    QCoro::Task<void> handleURL(QUrl url) override
    {
        urls->append(url);
        co_return;
    }
    QCoro::Task<void> processPendingInvites() override
    {
        ++*pendingRuns;
        co_return;
    }

    std::shared_ptr<QList<QUrl>> urls = std::make_shared<QList<QUrl>>();
    std::shared_ptr<int> pendingRuns = std::make_shared<int>(0);
};

// A work timer whose stop runs what a test gives it, as the real one stores
// its session when it stops.
class ScriptedTimer : public TimerControl
{
    Q_OBJECT

public:
    TimerState state() const override { return m_state; }
    qint64 workElapsedSeconds() const override { return 0; }
    std::optional<QUuid> timedItemId() const override { return std::nullopt; }
    void startGoalTimer(const LocalGoal&, std::optional<qint64>) override { m_state = TimerState::Working; }
    void startTaskTimer(const LocalTask&, std::optional<qint64>) override { m_state = TimerState::Working; }
    void startHabitTimer(const LocalHabit&, std::optional<qint64>) override { m_state = TimerState::Working; }
    void stopTimer() override { (void)stopAndSave(); }
    Result<void> stopAndSave() override
    {
        if (m_state != TimerState::Stopped && onStop)
            onStop();
        m_state = TimerState::Stopped;
        return {};
    }
    Result<void> logCompletedSession(LocalGoal&, qint64) override { return {}; }
    Result<void> logCompletedSession(LocalTask&, qint64) override { return {}; }
    qint64 totalTrackedSeconds(const LocalGoal&) const override { return 0; }

    void setRunning() { m_state = TimerState::Working; }
    std::function<void()> onStop;

private:
    TimerState m_state = TimerState::Stopped;
};

// One installation of the program around a root gate: its own store,
// settings, backend client (whose session lives in `sessions`, so a second
// installation over the same sessions is the program started again), the
// app-wide notices and the goal domain registered for sync.
class GateInstallation
{
public:
    // backendUrl: empty for nowhere; sessions: none for a fresh session store.
    explicit GateInstallation(QUrl backendUrl = {}, std::shared_ptr<SessionStore> sessions = {});
    ~GateInstallation();

    RootGate& gate() { return *m_gate; }
    ModelContext& context();
    StoreSyncing& syncing() { return m_syncing; }
    QString storePath() const { return m_container->path(); }
    UserDefaults& defaults() { return *m_defaults; }
    BackendClient& client() { return *m_client; }
    AppNotices& center() { return m_center; }
    std::shared_ptr<SessionStore> sessions() const { return m_sessions; }
    // What the invitation-link handlers of every sign-in were handed.
    const QList<QUrl>& handledUrls() const { return *m_handledUrls; }
    int pendingInviteRuns() const { return *m_pendingInviteRuns; }
    int inviteLinkHandlersMade() const { return m_inviteLinkHandlersMade; }
    // How often the gate had the reminders armed again from the store.
    int reminderRearms() const { return *m_reminderRearms; }

    // How often the gate announced a sign-in to the window, and asked the screens to drop their selections.
    int signInsAnnounced() const { return m_counts->signInsAnnounced; }
    int selectionsCleared() const { return m_counts->selectionsCleared; }
    // Makes the gate again over the same installation (a new window's gate).
    void remakeGate();
    void setScheduleGoalReminder(std::function<void(LocalGoal&, LocalGoalNotification&)> schedule)
    {
        *m_scheduleGoalReminder = std::move(schedule);
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<SessionStore> m_sessions;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<BackendClient> m_client;
    AppNotices m_center;
    SyncRegistry m_registry;
    StoreSyncing m_syncing;
    struct Counts
    {
        int signInsAnnounced = 0;
        int selectionsCleared = 0;
    };
    std::shared_ptr<Counts> m_counts = std::make_shared<Counts>();
    std::shared_ptr<QList<QUrl>> m_handledUrls = std::make_shared<QList<QUrl>>();
    std::shared_ptr<int> m_pendingInviteRuns = std::make_shared<int>(0);
    std::shared_ptr<int> m_reminderRearms = std::make_shared<int>(0);
    int m_inviteLinkHandlersMade = 0;
    std::shared_ptr<std::function<void(LocalGoal&, LocalGoalNotification&)>> m_scheduleGoalReminder
        = std::make_shared<std::function<void(LocalGoal&, LocalGoalNotification&)>>();
    std::unique_ptr<RootGate> m_gate;
};
