#include "RootGate.h"

#include "AppNotices.h"
#include "TimerControl.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <utility>

namespace {

constexpr QStringView Tag = u"[RootGate]";

// Set when a sign-out starts its last steps and cleared only by a wipe that
// succeeded, so a wipe that failed, or a sign-out the program's end cut
// short, is found again by the next start and the next sign-in.
const QString wipePendingKey = QStringLiteral("signOut.localWipePending");

// What the user reads while the store holds a signed-out user's data: what
// happened and what to do, naming the store's file and nothing secret.
QString notWipedText(const QString& storePath)
{
    return QStringLiteral(
        "You are signed out, but your data could not be removed from this computer. Veyrune "
        "tries again when it starts and before the next sign-in, and lets nobody sign in "
        "while the data is still there. Quit Veyrune and start it again. If that does not "
        "help, quit Veyrune and move the file \"%1\" to another folder.")
        .arg(storePath);
}

QString signInRefusedText(const QString& storePath)
{
    return QStringLiteral("The data of the account that was signed in before could not be removed from this "
                          "computer, so you have not been signed in: your account would receive that data. "
                          "Quit Veyrune, start it again and sign in once more. If this message comes back, "
                          "quit Veyrune and move the file \"%1\" to another folder; Veyrune then starts "
                          "with an empty store.")
        .arg(storePath);
}

} // namespace

bool RootGate::isLocalWipePending() const
{
    return m_services.defaults.boolean(wipePendingKey, false);
}

bool RootGate::wipeWhatASignOutLeft()
{
    if (!isLocalWipePending())
        return true;
    if (!wipePendingStore())
        return false;
    Log::line(
        Tag, Log::Marker::Repair, QStringLiteral("Wiped the data an earlier sign-out left in the store"));
    return true;
}

bool RootGate::wipeStoreNow()
{
    m_services.defaults.set(wipePendingKey, true);
    m_signedOutHold = m_services.syncing.blocks().hold(SyncBlockReason::SignedOut);
    if (m_neighbours.forgetSessionCaches)
        m_neighbours.forgetSessionCaches();
    return wipePendingStore();
}

bool RootGate::wipePendingStore()
{
    // Signed out, nothing syncs on the store: the wipe may run at once.
    SyncService wiper(
        m_services.context, m_services.syncing, m_services.defaults, m_services.backend, m_services.registry);
    const Result<void> wiped = wiper.clearAllLocalData();
    if (!wiped) {
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("The last user's data is still in the store: ") + wiped.error().message);
        return false;
    }
    m_services.defaults.remove(wipePendingKey);
    m_signedOutHold.release();
    return true;
}

// A sync would send the last user's rows and change log into this account,
// and the main window would show them: the session ends before anything of it
// runs, and the user learns how to get rid of the old data.
QCoro::Task<void> RootGate::refuseSignIn()
{
    QPointer<RootGate> self(this);
    Log::line(Tag, Log::Marker::Failed,
        QStringLiteral("Sign-in undone: the store still holds the last user's data"));
    (void)co_await m_services.backend.auth().signOut();
    if (self)
        Q_EMIT signInRefused(signInRefusedText(m_services.context.container().path()));
}

void RootGate::setSigningOut(bool signingOut)
{
    if (m_timer)
        m_timer->setStartsRefused(signingOut);
    if (signingOut == isSigningOut())
        return;
    m_services.defaults.set(QStringLiteral("isSigningOut"), signingOut);
    Q_EMIT signingOutChanged(signingOut);
}

void RootGate::requestSignOut()
{
    if (isSigningOut() || m_awaitingSignOutAnswer) {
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
        Log::line(Tag, Log::Marker::Failed, saved.error().message);
}

// Everything the user did on this computer goes to the server before the
// store is wiped: what the open screens still hold back and the running
// timer's session first, then one sync that the throttle cannot refuse.
// Whatever is still unsent afterwards (offline, the server refused, the sync
// failed) is wiped only when the user says so.
QCoro::Task<void> RootGate::checkThenSignOut()
{
    QPointer<RootGate> self(this);
    Q_EMIT m_services.notifications.pendingEditsRequested();
    stopTimerAndSave();
    stopPolling();
    // What cannot be saved now is not there to send; the count of unsent changes below still tells.
    saveInBackground(m_services.context, Tag, QStringLiteral("The changes left before signing out"));
    const QPointer<SyncService> sync = m_sync.get();
    if (sync) {
        co_await sync->sync(SyncService::Force::Yes);
        if (!self)
            co_return;
        PushCensus unsent;
        if (sync)
            unsent = co_await sync->unsentChanges();
        if (!self)
            co_return;
        if (sync && !unsent.isEmpty()) {
            const QString named = unsent.description();
            Log::line(Tag, Log::Marker::Warning,
                QStringLiteral("%1 unsent changes (%2): asking before signing out")
                    .arg(unsent.size())
                    .arg(named));
            // Nothing is signing out while the user decides: the window stays uncovered behind the question.
            m_awaitingSignOutAnswer = true;
            setSigningOut(false);
            const bool offline = !sync->isOnline() || sync->lastSyncFoundNoNetwork();
            Q_EMIT signOutWarningRequested(
                offline ? UnsyncedReason::Offline : UnsyncedReason::NotSent, named);
            co_return;
        }
    }
    co_await performSignOut();
}

QString RootGate::signOutQuestion(UnsyncedReason reason, const QString& unsent)
{
    switch (reason) {
    case UnsyncedReason::SessionEnded:
        return QStringLiteral(
            "You have been signed out: the server ended this computer's session (a sign-out on all "
            "devices, or a new password). Some changes made here were not sent: %1. Sign in again "
            "with the same account to send them, or tap 'Sign Out Anyway' to remove them from this "
            "computer.")
            .arg(unsent);
    case UnsyncedReason::AccountDeleted:
        return QStringLiteral(
            "The account you were signed in with has been deleted, so changes made here can never "
            "be sent: %1. They will be removed from this computer.")
            .arg(unsent);
    case UnsyncedReason::AnotherAccount:
        return QStringLiteral(
            "This computer still holds changes of the account that was signed in before, never "
            "sent: %1. Another account never sees them: tap 'Cancel' and sign in with that account "
            "to send them, or tap 'Remove Them and Sign In' to delete them from this computer.")
            .arg(unsent);
    case UnsyncedReason::Offline:
    case UnsyncedReason::NotSent:
        break;
    }
    if (reason == UnsyncedReason::Offline)
        return QStringLiteral(
            "You are offline and have unsynced data: %1. Signing out now will cause data loss. "
            "Please connect to the internet and try again, or tap 'Sign Out Anyway' to "
            "continue.")
            .arg(unsent);
    return QStringLiteral(
        "Some of your changes could not be sent to the server: %1. Signing out now will cause "
        "data loss. Please try again, or tap 'Sign Out Anyway' to continue.")
        .arg(unsent);
}

void RootGate::answerSignOutWarning(SignOutAnswer answer)
{
    if (!m_awaitingSignOutAnswer)
        return;
    m_awaitingSignOutAnswer = false;
    switch (std::exchange(m_question, Question::signOut)) {
    case Question::sessionEnded:
        answerSessionEnded(answer);
        return;
    case Question::anotherAccount:
        answerAnothersStore(answer);
        return;
    case Question::signOut:
        break;
    }
    switch (answer) {
    case SignOutAnswer::Cancel:
        // The server ended the session while the user decided: there is none to keep.
        if (!m_services.backend.auth().currentUser()) {
            endSessionFromServer(m_sessionEnd);
            return;
        }
        startPolling();
        return;
    case SignOutAnswer::TryAgain:
        setSigningOut(true);
        checkThenSignOut();
        return;
    case SignOutAnswer::SignOutAnyway:
        setSigningOut(true);
        performSignOut();
        return;
    }
}

QCoro::Task<void> RootGate::performSignOut()
{
    QPointer<RootGate> self(this);
    // From here until the wipe nothing syncs on the store, whatever happens
    // during the waits (a sign-in that ends, a screen that saves): a sync
    // would send the leaving user's rows under whoever is signed in then.
    SyncBlocks& blocks = m_services.syncing.blocks();
    m_signingOutHold = blocks.hold(SyncBlockReason::SigningOut);
    Q_EMIT m_services.notifications.selectionsCleared();
    co_await pause(50);
    if (!self)
        co_return;
    stopPolling();
    co_await pause(100);
    if (!self)
        co_return;
    m_services.defaults.set(wipePendingKey, true);
    m_signedOutHold = blocks.hold(SyncBlockReason::SignedOut);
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
    SyncService wiper(
        m_services.context, m_services.syncing, m_services.defaults, m_services.backend, m_services.registry);
    co_await wiper.stopSyncing();
    const Result<void> wiped = wiper.clearAllLocalData();
    if (!self)
        co_return;
    m_signingOutHold.release();

    if (m_neighbours.forgetSessionCaches)
        m_neighbours.forgetSessionCaches();
    setSigningOut(false);
    if (!wiped) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Local data not wiped: ") + wiped.error().message);
        Q_EMIT signOutFailed(notWipedText(m_services.context.container().path()));
    } else {
        m_services.defaults.remove(wipePendingKey);
        m_signedOutHold.release();
        Log::line(Tag, Log::Marker::Done, QStringLiteral("Signed out"));
    }
    Q_EMIT signOutFinished();
    // A sign-in made during the last steps starts now, on the wiped store.
    if (self && std::exchange(m_signInAfterSignOut, false) && m_services.backend.auth().currentUser())
        setAuthenticated(true);
}
