#include "RootGate.h"

#include "AppNotificationNames.h"
#include "TimerControl.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QCoro/QCoroTimer>

#include <chrono>

namespace {

constexpr QStringView Tag = u"[RootGate]";

} // namespace

void RootGate::setSigningOut(bool signingOut)
{
    if (signingOut == isSigningOut())
        return;
    m_services.defaults.set(QStringLiteral("isSigningOut"), signingOut);
    Q_EMIT signingOutChanged(signingOut);
}

void RootGate::requestSignOut()
{
    if (isSigningOut()) {
        Log::line(Tag, Log::Marker::Nothing, QStringLiteral("Sign-out already running"));
        return;
    }
    setSigningOut(true);
    checkThenSignOut();
}

QCoro::Task<void> RootGate::pause(int ms)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
}

void RootGate::stopTimerAndSave()
{
    if (!m_timer)
        return;
    const Result<void> saved = m_timer->stopAndSave();
    if (!saved)
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("The running timer's session was not saved: ") + saved.error().message);
}

// Everything the user did on this computer goes to the server before the
// store is wiped: the running timer's session first, then one sync that the
// throttle cannot refuse. Whatever is still unsent afterwards (offline, the
// server refused, the sync failed) is wiped only when the user says so.
QCoro::Task<void> RootGate::checkThenSignOut()
{
    QPointer<RootGate> self(this);
    stopTimerAndSave();
    stopPolling();
    (void)m_services.context.save();
    const QPointer<SyncService> sync = m_sync.get();
    if (sync) {
        co_await sync->sync(SyncService::Force::Yes);
        if (!self)
            co_return;
        if (sync && sync->hasUnsyncedChanges()) {
            Log::line(
                Tag, Log::Marker::Warning, QStringLiteral("Unsynced changes: asking before signing out"));
            m_awaitingSignOutAnswer = true;
            Q_EMIT signOutWarningRequested(
                sync->isOnline() ? UnsyncedReason::NotSent : UnsyncedReason::Offline);
            co_return;
        }
    }
    co_await performSignOut();
}

void RootGate::answerSignOutWarning(bool signOutAnyway)
{
    if (!m_awaitingSignOutAnswer)
        return;
    m_awaitingSignOutAnswer = false;
    if (!signOutAnyway) {
        setSigningOut(false);
        startPolling();
        return;
    }
    performSignOut();
}

QCoro::Task<void> RootGate::performSignOut()
{
    QPointer<RootGate> self(this);
    m_services.notifications.post(AppNotification::ClearAllSelections);
    co_await pause(50);
    if (!self)
        co_return;
    stopPolling();
    co_await pause(100);
    if (!self)
        co_return;
    // A failure means only that the server could not be told; the session
    // here has ended either way.
    (void)co_await m_services.backend.auth().signOut();
    if (!self)
        co_return;
    setAuthenticated(false);
    co_await pause(200);
    if (!self)
        co_return;

    // Started during the last steps, a timer would save its session into the wiped store.
    stopTimerAndSave();
    SyncService::setSyncBlocked(true);
    SyncService wiper(m_services.context, m_services.defaults, m_services.backend, m_services.registry);
    co_await wiper.stopSyncing();
    const Result<void> wiped = wiper.clearAllLocalData();
    SyncService::setSyncBlocked(false);
    if (!self)
        co_return;

    if (m_neighbours.forgetSessionCaches)
        m_neighbours.forgetSessionCaches();
    setSigningOut(false);
    if (!wiped) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Local data not wiped: ") + wiped.error().message);
        Q_EMIT signOutFailed(
            QStringLiteral("Your data on this computer could not be removed (%1). Quit Veyrune and sign out "
                           "again before anyone else signs in.")
                .arg(wiped.error().message));
    } else {
        Log::line(Tag, Log::Marker::Done, QStringLiteral("Signed out"));
    }
    Q_EMIT signOutFinished();
}
