#include "RootGate.h"

#include "AppNotices.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/StoreAccount.h"
#include "Veyrune/Sync/SyncService.h"

namespace {

constexpr QStringView Tag = u"[RootGate]";

RootGate::UnsyncedReason reasonOf(AuthClient::SessionEnd why)
{
    return why == AuthClient::SessionEnd::accountDeleted ? RootGate::UnsyncedReason::AccountDeleted
                                                         : RootGate::UnsyncedReason::SessionEnded;
}

} // namespace

QString RootGate::sessionEndedTitle(AuthClient::SessionEnd why)
{
    return why == AuthClient::SessionEnd::accountDeleted ? QStringLiteral("Account Deleted")
                                                         : QStringLiteral("Signed Out");
}

QString RootGate::sessionEndedText(AuthClient::SessionEnd why)
{
    if (why == AuthClient::SessionEnd::accountDeleted)
        return QStringLiteral("The account you were signed in with has been deleted. You are signed out, and "
                              "its data has been removed from this computer.");
    return QStringLiteral("You have been signed out: the server ended this computer's session (a sign-out "
                          "on all devices, or a new password). Everything made here had been sent. Sign in "
                          "again to go on.");
}

void RootGate::claimStore()
{
    const std::optional<QUuid> user = m_services.backend.auth().currentUserId();
    if (!user || StoreAccount::isRecorded(m_services.context))
        return;
    if (const Result<void> recorded = StoreAccount::record(m_services.context, *user); !recorded)
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("The store's account could not be recorded: ") + recorded.error().message);
}

bool RootGate::storeIsAnothers()
{
    const std::optional<QUuid> user = m_services.backend.auth().currentUserId();
    return user && StoreAccount::isAnothers(m_services.context, *user);
}

void RootGate::followSessionEnd(AuthClient::SessionEnd why)
{
    m_sessionEnd = why;
    // A sign-out running or asking ends the session itself; one that asks
    // learns it from the missing session when its answer comes.
    if (!m_isAuthenticated || isSigningOut() || m_awaitingSignOutAnswer)
        return;
    endSessionFromServer(why);
}

// The session is gone, and with it every way to send: what is unsent is
// counted as the sign-out counts it, and wiped only when the user says so
// (or, when nothing is, at once). The window goes to the sign-in screen
// first; the question or the notice comes over it.
QCoro::Task<void> RootGate::endSessionFromServer(AuthClient::SessionEnd why)
{
    QPointer<RootGate> self(this);
    Log::line(Tag, Log::Marker::Warning,
        why == AuthClient::SessionEnd::accountDeleted
            ? QStringLiteral("The account was deleted: signing out")
            : QStringLiteral("The server ended the session: signing out"));
    setSigningOut(true);
    Q_EMIT m_services.notifications.pendingEditsRequested();
    stopTimerAndSave();
    stopPolling();
    saveInBackground(m_services.context, Tag, QStringLiteral("The changes left when the session ended"));
    PushCensus unsent;
    if (const QPointer<SyncService> sync = m_sync.get()) {
        co_await sync->stopSyncing();
        if (self && sync)
            unsent = co_await sync->unsentChanges();
    }
    if (!self)
        co_return;
    setAuthenticated(false);
    setSigningOut(false);
    if (unsent.isEmpty()) {
        if (wipeAfterSessionEnd())
            Q_EMIT signedOutByServer(sessionEndedTitle(why), sessionEndedText(why));
        co_return;
    }
    const QString named = unsent.description();
    Log::line(Tag, Log::Marker::Warning,
        QStringLiteral("%1 unsent changes (%2) left by the ended session: asking")
            .arg(unsent.size())
            .arg(named));
    m_question = Question::sessionEnded;
    m_awaitingSignOutAnswer = true;
    Q_EMIT signOutWarningRequested(reasonOf(why), named);
}

void RootGate::answerSessionEnded(SignOutAnswer answer)
{
    // A deleted account's work can never be sent: it goes whatever the answer.
    if (answer != SignOutAnswer::SignOutAnyway && m_sessionEnd != AuthClient::SessionEnd::accountDeleted) {
        Log::line(Tag, Log::Marker::Nothing,
            QStringLiteral("Unsent changes kept for the account's next sign-in here"));
        return;
    }
    wipeAfterSessionEnd();
}

bool RootGate::wipeAfterSessionEnd()
{
    if (!wipeStoreNow()) {
        Q_EMIT signOutFailed(
            QStringLiteral("You are signed out, but your data could not be removed from this computer. "
                           "Veyrune tries again when it starts and before the next sign-in. Quit Veyrune "
                           "and start it again; if that does not help, move the file \"%1\" to another "
                           "folder.")
                .arg(m_services.context.container().path()));
        return false;
    }
    Log::line(Tag, Log::Marker::Done, QStringLiteral("Signed out by the server"));
    return true;
}

QCoro::Task<void> RootGate::askAboutAnothersStore()
{
    if (m_awaitingSignOutAnswer)
        co_return;
    QPointer<RootGate> self(this);
    m_awaitingSignOutAnswer = true;
    m_question = Question::anotherAccount;
    SyncService counter(
        m_services.context, m_services.syncing, m_services.defaults, m_services.backend, m_services.registry);
    const PushCensus unsent = co_await counter.unsentChanges();
    if (!self)
        co_return;
    if (unsent.isEmpty()) {
        m_awaitingSignOutAnswer = false;
        m_question = Question::signOut;
        takeOverStore();
        co_return;
    }
    const QString named = unsent.description();
    Log::line(Tag, Log::Marker::Warning,
        QStringLiteral("The store holds %1 unsent changes of another account (%2): asking before the sign-in")
            .arg(unsent.size())
            .arg(named));
    Q_EMIT signOutWarningRequested(UnsyncedReason::AnotherAccount, named);
}

void RootGate::answerAnothersStore(SignOutAnswer answer)
{
    if (answer == SignOutAnswer::SignOutAnyway) {
        takeOverStore();
        return;
    }
    Log::line(Tag, Log::Marker::Nothing,
        QStringLiteral("Sign-in undone: the store keeps the unsent changes of the account before"));
    (void)m_services.backend.auth().signOut();
}

void RootGate::takeOverStore()
{
    if (!wipeStoreNow()) {
        refuseSignIn();
        return;
    }
    Log::line(Tag, Log::Marker::Repair, QStringLiteral("Wiped the store of the account signed in before"));
    setAuthenticated(true);
}
