#include "RootGate.h"

#include "AppNotices.h"
#include "InviteLinkHandler.h"
#include "PollSchedule.h"
#include "TimerControl.h"

#include "Veyrune/Backend/UserRow.h"
#include "Veyrune/Platform/Backend/AuthClient.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/SyncService.h"

#include <utility>

namespace {

// The session's service may go while its sync runs: it is held weakly.
QCoro::Task<void> syncIfSignedIn(QPointer<SyncService> sync, SyncService::Force force)
{
    if (sync)
        co_await sync->sync(force);
}

// The sign-in callback is exactly this lower-case text, read before QUrl
// folds the scheme and host to lower case: "VEYRUNE://AUTH-CALLBACK" is
// some other link.
bool isSignInCallback(QStringView link)
{
    constexpr QStringView Callback = u"veyrune://auth-callback";
    if (!link.startsWith(Callback))
        return false;
    const QStringView rest = link.mid(Callback.size());
    return rest.isEmpty() || rest.front() == u'/' || rest.front() == u'?' || rest.front() == u'#';
}

constexpr QStringView Tag = u"[RootGate]";

const QString signingOutKey = QStringLiteral("isSigningOut");

} // namespace

RootGate::RootGate(Services services, Neighbours neighbours, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_neighbours(std::move(neighbours))
    , m_appLaunchTime(Clock::now())
    , m_lastUserActivityTime(m_appLaunchTime)
{
    // A sign-out the program's end cut short is not running any more; left
    // set, it would cover the window for good and refuse every later sign-out.
    if (m_services.defaults.boolean(signingOutKey, false)) {
        Log::line(Tag, Log::Marker::Repair, QStringLiteral("Cleared a sign-out left unfinished"));
        m_services.defaults.set(signingOutKey, false);
    }
    // What that sign-out could not wipe is still the last user's: nothing
    // syncs it until a wipe succeeded.
    if (isLocalWipePending())
        m_signedOutHold = m_services.syncing.blocks().hold(SyncBlockReason::SignedOut);
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] { pollOnce(m_pollGeneration); });
    // A save of the sync's watermarks alone changed nothing anyone reads.
    connect(&m_services.context, &ModelContext::didSave, this, [this](const QSet<QString>& changed) {
        if (!changed.isEmpty() && m_sync && m_sync->isSyncing())
            m_storeChangedBySync = true;
    });
    // Queued: the refusal comes inside a request of the running sync, whose
    // service the sign-out drops.
    connect(&m_services.backend.auth(), &AuthClient::sessionEnded, this, &RootGate::followSessionEnd,
        Qt::QueuedConnection);
    m_toastHideTimer.setSingleShot(true);
    connect(&m_toastHideTimer, &QTimer::timeout, this, [this] {
        m_toastVisible = false;
        Q_EMIT toastChanged();
    });
    observe();
}

RootGate::~RootGate() = default;

bool RootGate::isSigningOut() const
{
    return m_services.defaults.boolean(signingOutKey, false);
}

void RootGate::setTimer(TimerControl* timer)
{
    m_timer = timer;
    if (m_timer)
        m_timer->setStartsRefused(isSigningOut());
}

void RootGate::appear()
{
    const bool signedIn = m_services.backend.auth().currentUser().has_value();
    // The sign-out runs its course first: a sign-in that ended during its
    // waits starts after the wipe.
    if (isSigningOut()) {
        setAuthenticated(signedIn);
        return;
    }
    if (!m_sync && !wipeWhatASignOutLeft()) {
        if (signedIn)
            refuseSignIn();
        return;
    }
    if (signedIn && !m_sync && storeIsAnothers()) {
        askAboutAnothersStore();
        return;
    }
    if (signedIn && !m_sync) {
        setUpServices();
        runStartTasks(Start::launch);
        startPolling();
    }
    setAuthenticated(signedIn);
}

void RootGate::signedIn()
{
    setAuthenticated(true);
}

void RootGate::setAuthenticated(bool authenticated)
{
    if (authenticated == m_isAuthenticated)
        return;
    if (authenticated && isSigningOut()) {
        // The sign-out's wipe is still to come: it would stop this session's
        // first sync and empty the store under it.
        m_signInAfterSignOut = true;
        return;
    }
    if (authenticated && !m_sync && !wipeWhatASignOutLeft()) {
        refuseSignIn();
        return;
    }
    if (authenticated && !m_sync && storeIsAnothers()) {
        askAboutAnothersStore();
        return;
    }
    m_isAuthenticated = authenticated;
    handleAuthChange(authenticated);
}

void RootGate::handleAuthChange(bool authenticated)
{
    if (!authenticated) {
        stopPolling();
        // The main window goes first: it works on the services dropped next.
        Q_EMIT authenticatedChanged(false);
        m_inviteLinks.reset();
        m_sync.reset();
        Q_EMIT servicesChanged();
        return;
    }
    if (!m_sync)
        setUpServices();
    if (m_appLaunchTime.msecsTo(Clock::now()) >= AnnounceSignInAfterMs) {
        QTimer::singleShot(
            AnnounceSignInDelayMs, this, [this] { Q_EMIT m_services.notifications.signedIn(); });
    }
    runStartTasks(Start::signIn);
    startPolling();
    Q_EMIT authenticatedChanged(true);
    if (!m_services.backend.auth().remembersSession())
        showToast({ QStringLiteral("Signed in until Veyrune closes"),
            QStringLiteral("The system keyring could not be opened, so this sign-in is not remembered: "
                           "you will be asked to sign in again next time.") });
}

void RootGate::setUpServices()
{
    claimStore();
    m_sync = std::make_unique<SyncService>(
        m_services.context, m_services.syncing, m_services.defaults, m_services.backend, m_services.registry);
    m_firstSyncPending = true;
    connect(m_sync.get(), &SyncService::isSyncingChanged, this, &RootGate::followSync);
    connect(m_sync.get(), &SyncService::editNotSent, this, [this](const QString& notice) {
        showToast(InAppToastMessage { notice, {} });
    });
    if (m_neighbours.makeInviteLinkHandler)
        m_inviteLinks = m_neighbours.makeInviteLinkHandler(m_services.context);
    if (m_neighbours.configureTimelineSettings)
        m_neighbours.configureTimelineSettings(m_services.context);
    Q_EMIT servicesChanged();
}

// A pull arms only the goal and task reminders whose settings it brings; the
// rest of what it changed (a reminder written without them, an item's new
// title) is armed once its sync has ended, not at the next start. A sync that
// changed nothing arms nothing, except the sign-in's first, after which the
// store is the account's.
void RootGate::followSync(bool syncing)
{
    if (syncing) {
        m_storeChangedBySync = false;
        return;
    }
    const bool first = std::exchange(m_firstSyncPending, false);
    const bool changed = std::exchange(m_storeChangedBySync, false);
    if ((first || changed) && m_neighbours.rearmReminders)
        m_neighbours.rearmReminders();
}

// At launch the timeline panel comes first and invalid time blocks go after
// the waiting invitations; a later sign-in runs only the rest.
QCoro::Task<void> RootGate::runStartTasks(Start start)
{
    QPointer<RootGate> self(this);
    if (start == Start::launch && m_services.defaults.boolean(QStringLiteral("timeline.autoStart"), false)
        && m_neighbours.showTimeline)
        m_neighbours.showTimeline();
    const std::shared_ptr<InviteLinkHandler> invites = m_inviteLinks;
    if (invites)
        co_await invites->processPendingInvites();
    if (!self)
        co_return;
    if (start == Start::launch && m_sync && m_neighbours.cleanupInvalidTimeBlocks)
        co_await m_neighbours.cleanupInvalidTimeBlocks(*m_sync);
    if (!self)
        co_return;
    co_await syncOnce();
    if (!self)
        co_return;
    co_await applyPreferences();
}

QCoro::Task<void> RootGate::applyPreferences()
{
    if (!m_sync)
        co_return;
    QPointer<RootGate> self(this);
    const auto row = co_await m_sync->people().fetchUserRow();
    if (!self || !row || !row->has_value())
        co_return;
    const UserRow& preferences = **row;
    // What the account keeps on the server comes back: a sign-out cleared
    // these from this computer.
    const std::pair<std::optional<bool> UserRow::*, const char*> flags[] {
        { &UserRow::showTasks, "profile.showTasks" },
        { &UserRow::showGoals, "profile.showGoals" },
        { &UserRow::showEvents, "profile.showEvents" },
        { &UserRow::showAppointments, "profile.showAppointments" },
        { &UserRow::showOdysseys, "profile.showOdysseys" },
        { &UserRow::showGoalHeader, "profile.showGoalHeader" },
        { &UserRow::showGoalAccountability, "profile.showGoalAccountability" },
        { &UserRow::showGoalSteps, "profile.showGoalSteps" },
        { &UserRow::enableNaturalLanguageInput, "profile.enableNaturalLanguageInput" },
        { &UserRow::enableAudioReminders, "profile.enableAudioReminders" },
    };
    for (const auto& [field, key] : flags) {
        if (const std::optional<bool>& value = preferences.*field)
            m_services.defaults.set(QString::fromLatin1(key), *value);
    }
    if (preferences.defaultDashboard)
        m_services.defaults.set(QStringLiteral("calendar.defaultDashboard"), *preferences.defaultDashboard);
    if (preferences.defaultCalendarView)
        m_services.defaults.set(QStringLiteral("calendar.defaultView"), *preferences.defaultCalendarView);
    // The two update switches have nothing to steer here: updates come
    // through the system's package manager.
}

QCoro::Task<void> RootGate::syncOnce()
{
    return syncIfSignedIn(m_sync.get(), SyncService::Force::No);
}

QCoro::Task<void> RootGate::syncAtOnce()
{
    return syncIfSignedIn(m_sync.get(), SyncService::Force::Yes);
}

void RootGate::handleApplicationStateChanged(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        syncOnce();
        startPolling();
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        stopPolling();
        break;
    case Qt::ApplicationInactive:
        break;
    }
}

void RootGate::startPolling()
{
    if (m_polling || !m_sync)
        return;
    m_polling = true;
    armPoll();
}

void RootGate::stopPolling()
{
    // A loop stopped in its sleep wakes for one last sync, with the sync
    // service it ran for, if that one is still there; one stopped during its
    // sync just ends after it.
    if (m_polling && m_pollTimer.isActive()) {
        QTimer::singleShot(0, this,
            [sync = QPointer<SyncService>(m_sync.get())] { syncIfSignedIn(sync, SyncService::Force::No); });
    }
    m_polling = false;
    ++m_pollGeneration;
    m_pollTimer.stop();
}

qint64 RootGate::pollSleepMs() const
{
    return PollSchedule::sleepMs(m_lastUserActivityTime.msecsTo(Clock::now()));
}

void RootGate::armPoll()
{
    m_pollTimer.start(int(pollSleepMs()));
}

QCoro::Task<void> RootGate::pollOnce(quint64 generation)
{
    QPointer<RootGate> self(this);
    co_await syncOnce();
    // A stop while this sync ran ended the loop; a new start made a new one.
    if (self && m_polling && generation == m_pollGeneration)
        armPoll();
}

void RootGate::handleOpenURL(const QString& link)
{
    const QUrl url(link);
    if (isSignInCallback(link))
        completeSignIn(url);
    else
        handleInvite(url);
}

QCoro::Task<void> RootGate::completeSignIn(QUrl url)
{
    // Completing a sign-in over a signed-in user would switch accounts
    // under the old user's data, which would then sync into the new one.
    if (m_isAuthenticated) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Sign-in callback refused: already signed in"));
        co_return;
    }
    QPointer<RootGate> self(this);
    const auto session = co_await m_services.backend.auth().sessionFromUrl(url);
    if (!self)
        co_return;
    if (!session) {
        Log::write(QStringLiteral("Auth callback error: ") + session.error().description());
        co_return;
    }
    setAuthenticated(m_services.backend.auth().currentUser().has_value());
}

QCoro::Task<void> RootGate::handleInvite(QUrl url)
{
    const std::shared_ptr<InviteLinkHandler> invites = m_inviteLinks;
    if (invites)
        co_await invites->handleURL(url);
}
