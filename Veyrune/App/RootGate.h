#pragma once

#include "InAppToastMessage.h"

#include "Veyrune/Platform/Backend/AuthClient.h"

#include "Veyrune/Sync/StoreSyncing.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class BackendClient;
class InviteLinkHandler;
class LocalGoal;
class LocalGoalNotification;
class ModelContext;
class AppNotices;
class SyncRegistry;
class SyncService;
class TimerControl;
class UserDefaults;
struct ItemRef;

// Decides between the sign-in screen and the main window, and owns what one
// sign-in needs: its sync engine, its invitation links and the sync polling.
// It starts a sign-in (services, start-up tasks, the first sync), steers
// polling by the application's state and the work timer, handles opened URLs,
// the in-window toast and its actions, and signs out without losing unsent
// work. A store a sign-out could not wipe is wiped before the next sign-in
// touches it; while that fails, nobody is let in. A store belongs to the
// account it was opened for: another account's sign-in meets it only after
// its unsent work was named and wiped. A session the server ended (elsewhere,
// or with the account deleted) ends here too, telling the user and asking
// about unsent work as a sign-out does. After a sync that changed
// the store, and after a sign-in's first, the reminders are armed again from
// the store. The widgets show what it decides. Main thread only.
class RootGate : public QObject
{
    Q_OBJECT

public:
    static constexpr int ToastVisibleMs = 3000;
    // A sign-in at least this long after launch announces itself to the window.
    static constexpr qint64 AnnounceSignInAfterMs = 1000;
    static constexpr int AnnounceSignInDelayMs = 100;
    static constexpr qint64 SnoozeSeconds = 300;

    struct Services
    {
        ModelContext& context;
        // How syncing stands on the store: the sign-out holds its reasons
        // there, and every sync engine the gate makes runs over it.
        StoreSyncing& syncing;
        UserDefaults& defaults;
        BackendClient& backend;
        AppNotices& notifications;
        // The domains every sync engine of a sign-in runs.
        SyncRegistry& registry;
    };

    // What neighbouring parts of the program plug in; each may stay empty.
    struct Neighbours
    {
        std::function<std::unique_ptr<InviteLinkHandler>(ModelContext&)> makeInviteLinkHandler;
        std::function<QCoro::Task<void>(SyncService&)> cleanupInvalidTimeBlocks;
        std::function<void(ModelContext&)> configureTimelineSettings;
        std::function<void()> showTimeline;
        // Arms a goal's reminder again after its settings changed (the toast's snooze).
        std::function<void(LocalGoal&, LocalGoalNotification&)> scheduleGoalReminder;
        // Drops what the signed-in user's session cached outside the store.
        std::function<void()> forgetSessionCaches;
        // Arms every reminder the store holds again.
        std::function<void()> rearmReminders;
    };

    // Why the gate asks before it wipes changes the server does not have:
    // the sign-out's two (offline, or sent and not taken), a session the
    // server ended (elsewhere, or with the account deleted), and another
    // account's sign-in over a store that holds this one's.
    enum class UnsyncedReason { Offline, NotSent, SessionEnded, AccountDeleted, AnotherAccount };
    Q_ENUM(UnsyncedReason)
    // What the user answers: keep the session, send once more and ask again
    // if still needed, or wipe what is unsent. A session the server ended has
    // no session to keep: Cancel keeps the unsent work for the account's next
    // sign-in here; another account's sign-in is undone by Cancel and goes on
    // after the wipe.
    enum class SignOutAnswer { Cancel, TryAgain, SignOutAnyway };
    Q_ENUM(SignOutAnswer)

    RootGate(Services services, Neighbours neighbours = {}, QObject* parent = nullptr);
    ~RootGate() override;

    bool isAuthenticated() const { return m_isAuthenticated; }
    // The sync engine of the current sign-in; none while signed out.
    SyncService* syncService() const { return m_sync.get(); }
    InviteLinkHandler* inviteLinkHandler() const { return m_inviteLinks.get(); }
    // Stored, so every window sees it; cleared when the gate is made, since a
    // sign-out cut short by the program's end is not running any more.
    bool isSigningOut() const;
    // Stored: a sign-out began and its wipe of the store has not succeeded
    // yet, so the store may hold the last user's rows and change log.
    bool isLocalWipePending() const;

    // The work timer of the current sign-in, held weakly; the sign-out stops
    // and saves it before anything else.
    void setTimer(TimerControl* timer);

    // Put on screen: reads whether the backend client has a user and, signed
    // in, starts the sign-in's services, start-up tasks and polling.
    void appear();
    // The sign-in screen signed a user in.
    void signedIn();
    // A link the desktop opened, as its text came: the sign-in callback or an invitation.
    void handleOpenURL(const QString& link);
    // Becoming active syncs once and polls; going to the background stops polling.
    void handleApplicationStateChanged(Qt::ApplicationState state);

    // A sync past the throttle, for what the user waits for (the reminders
    // that came due while the computer slept); returns when it has ended,
    // failed or could not start (signed out, syncing held back).
    QCoro::Task<void> syncAtOnce();

    void startPolling();
    void stopPolling();
    bool isPolling() const { return m_polling; }
    // The sleep before the next poll sync, from the time since the gate was made.
    qint64 pollSleepMs() const;

    // The sign-out the menu, the account settings and the main window ask for.
    void requestSignOut();
    // The user's answer to signOutWarningRequested().
    void answerSignOutWarning(SignOutAnswer answer);
    // The question signOutWarningRequested() asks, naming what is unsent.
    static QString signOutQuestion(UnsyncedReason reason, const QString& unsent);
    // What the user is told when the server ended the session and nothing was unsent.
    static QString sessionEndedTitle(AuthClient::SessionEnd why);
    static QString sessionEndedText(AuthClient::SessionEnd why);
    bool isAwaitingSignOutAnswer() const { return m_awaitingSignOutAnswer; }

    const std::optional<InAppToastMessage>& toastMessage() const { return m_toastMessage; }
    bool isToastVisible() const { return m_toastVisible; }
    // How long the toast on show stays; 0 when none shows.
    int toastTimeLeftMs() const { return m_toastHideTimer.isActive() ? m_toastHideTimer.remainingTime() : 0; }

Q_SIGNALS:
    void authenticatedChanged(bool authenticated);
    // The sync engine was made or dropped; the main window is built over it.
    void servicesChanged();
    void signingOutChanged(bool signingOut);
    // Changes the server does not have would be wiped: ask, then answerSignOutWarning().
    // `unsent` names what would be lost ("Task "Buy shoes", 2 notes and 3 more").
    void signOutWarningRequested(UnsyncedReason reason, const QString& unsent);
    // The local data could not be wiped; the old user's data is still there.
    void signOutFailed(const QString& message);
    // A sign-in was undone: the last user's data is still in the store and
    // could not be wiped, and a sync would send it into this account.
    void signInRefused(const QString& message);
    void signOutFinished();
    // The server ended the session, nothing was unsent, and the store was wiped.
    void signedOutByServer(const QString& title, const QString& message);
    void toastChanged();
    // Bring the program's window forward.
    void activationRequested();
    // Draw the user's eye to the program (the taskbar entry flashes).
    void attentionRequested();

private:
    void setAuthenticated(bool authenticated);
    void handleAuthChange(bool authenticated);
    void setUpServices();
    // True when the store holds nothing a sign-out left behind (wiping it now if needed).
    bool wipeWhatASignOutLeft();
    QCoro::Task<void> refuseSignIn();
    void followSync(bool syncing);
    enum class Start { launch, signIn };
    QCoro::Task<void> runStartTasks(Start start);
    QCoro::Task<void> applyPreferences();
    QCoro::Task<void> syncOnce();
    QCoro::Task<void> pollOnce(quint64 generation);
    void armPoll();
    QCoro::Task<void> completeSignIn(QUrl url);
    QCoro::Task<void> handleInvite(QUrl url);

    void observe();
    void showToast(InAppToastMessage message);
    void openGoalFromToast(const QUuid& goalId);
    void snoozeGoalReminder(const QUuid& goalId);
    void openNoteFromToast(const ItemRef& item);

    void setSigningOut(bool signingOut);
    QCoro::Task<void> checkThenSignOut();
    QCoro::Task<void> performSignOut();
    void followSessionEnd(AuthClient::SessionEnd why);
    QCoro::Task<void> endSessionFromServer(AuthClient::SessionEnd why);
    // Another account signed in over this store: names the store's account's
    // unsent work before the store goes to the new one.
    bool storeIsAnothers();
    QCoro::Task<void> askAboutAnothersStore();
    void takeOverStore();
    void answerSessionEnded(SignOutAnswer answer);
    // False (and the user told) when the ended session's data is still there.
    bool wipeAfterSessionEnd();
    void answerAnothersStore(SignOutAnswer answer);
    // Records the signed-in account as the store's, when it has none yet.
    void claimStore();
    // Wipes the store at once (nothing syncs on it); false when the old data is still there.
    bool wipeStoreNow();
    // The wipe a pending mark asked for; the mark goes once it succeeded.
    bool wipePendingStore();
    void stopTimerAndSave();
    QCoro::Task<void> pause(int ms);

    Services m_services;
    Neighbours m_neighbours;
    const QDateTime m_appLaunchTime;
    // The poll schedule counts from here; nothing moves it later.
    const QDateTime m_lastUserActivityTime;

    bool m_isAuthenticated = false;
    std::unique_ptr<SyncService> m_sync;
    // The store was saved while the sync engine's current sync ran.
    bool m_storeChangedBySync = false;
    // The sign-in's first sync has not ended yet.
    bool m_firstSyncPending = false;
    // Shared with the tasks that await it, so a sign-out never frees it under them.
    std::shared_ptr<InviteLinkHandler> m_inviteLinks;
    QPointer<TimerControl> m_timer;

    bool m_polling = false;
    quint64 m_pollGeneration = 0;
    QTimer m_pollTimer;

    bool m_awaitingSignOutAnswer = false;
    // What the question awaiting its answer is about.
    enum class Question { signOut, sessionEnded, anotherAccount };
    Question m_question = Question::signOut;
    AuthClient::SessionEnd m_sessionEnd = AuthClient::SessionEnd::elsewhere;
    // The sign-out's reasons to hold syncing back: its last steps, and a
    // store that still holds the rows of the user who left.
    SyncBlocks::Hold m_signingOutHold;
    SyncBlocks::Hold m_signedOutHold;
    // The next user signed in before the sign-out had wiped the store.
    bool m_signInAfterSignOut = false;

    std::optional<InAppToastMessage> m_toastMessage;
    bool m_toastVisible = false;
    QTimer m_toastHideTimer;
};
