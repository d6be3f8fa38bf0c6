#include "GateTestSupport.h"

#include "Support/OfflineSession.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include "Sync/LoopbackProxy.h"
#include "Sync/SyncTestSupport.h"

#include "Support/OfflineSession.h"
#include "Support/PastTimers.h"
#include "Support/RunToEnd.h"
#include "Support/StoreFile.h"
#include "Support/TestBackend.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Backend/AuthClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Platform/Backend/SessionStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/SyncService.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

// The root gate against the local backend: signing in and the first sync, a
// restart that finds its session, opened URLs, polling, and signing out
// without losing work the server does not have.
namespace {

QUrl backendUrl()
{
    return QUrl(TestBackend::require().url);
}

class RootGateTest : public testing::Test
{
protected:
    void TearDown() override { Clock::reset(); }

    // Signs the installation's client in and lets the gate find out, as a start with a stored session does.
    void signInAndAppear(GateInstallation& installation)
    {
        auto session = runToEnd(installation.client().auth().signIn(account.email, account.password));
        ASSERT_TRUE(session.ok()) << session.error().description().toStdString();
        installation.gate().appear();
        ASSERT_TRUE(installation.gate().isAuthenticated());
    }

    bool waitForFirstSync(GateInstallation& installation)
    {
        return spinUntil([&] {
            SyncService* sync = installation.gate().syncService();
            return sync && sync->isInitialSyncComplete() && !sync->isSyncing();
        });
    }

    LocalGoal* addPendingGoal(GateInstallation& installation, const QString& title)
    {
        auto* goal = installation.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), title, std::nullopt));
        goal->setPending(true);
        EXPECT_TRUE(installation.context().save().ok());
        return goal;
    }

    // Whether the account's goal with that id is on the server, as another computer sees it.
    bool serverHasGoal(const QUuid& goalId) { return goalIdsOnServer(account).contains(goalId); }

    // Every goal the account reaches on the server.
    QList<QUuid> goalIdsOnServer(const TestAccount& owner)
    {
        TestDevice other;
        other.signIn(owner);
        auto rows
            = runToEnd(other.client().from(QStringLiteral("goals")).select(QStringLiteral("id")).execute());
        EXPECT_TRUE(rows.ok());
        QList<QUuid> ids;
        if (rows.ok() && rows->isArray()) {
            for (const QJsonValue row : rows->toArray())
                ids.append(QUuid::fromString(row.toObject().value(QStringLiteral("id")).toString()));
        }
        return ids;
    }

    bool waitForSignOut(QSignalSpy& finished)
    {
        return spinUntil([&] { return finished.count() > 0; });
    }

    TestAccount account = TestAccount::create();
};

} // namespace

TEST_F(RootGateTest, ASignedOutStartShowsSignInAndStartsNothing)
{
    GateInstallation installation(backendUrl());
    QSignalSpy services(&installation.gate(), &RootGate::servicesChanged);
    installation.gate().appear();
    EXPECT_FALSE(installation.gate().isAuthenticated());
    EXPECT_EQ(installation.gate().syncService(), nullptr);
    EXPECT_FALSE(installation.gate().isPolling());
    EXPECT_EQ(services.count(), 0);
}

TEST_F(RootGateTest, SigningInStartsTheSessionItsFirstSyncAndPolling)
{
    Clock::setNow(QDateTime::currentDateTimeUtc());
    GateInstallation installation(backendUrl());
    installation.gate().appear();
    ASSERT_FALSE(installation.gate().isAuthenticated());

    // The user types for a while before signing in.
    Clock::advance(5000);
    auto session = runToEnd(installation.client().auth().signIn(account.email, account.password));
    ASSERT_TRUE(session.ok());
    installation.gate().signedIn();

    EXPECT_TRUE(installation.gate().isAuthenticated());
    ASSERT_NE(installation.gate().syncService(), nullptr);
    EXPECT_TRUE(installation.gate().isPolling());
    EXPECT_TRUE(waitForFirstSync(installation));
    EXPECT_TRUE(spinUntil([&] { return installation.signInsAnnounced() > 0; }));
    EXPECT_GE(installation.pendingInviteRuns(), 1);
}

TEST_F(RootGateTest, ASignInRightAfterLaunchIsNotAnnounced)
{
    Clock::setNow(QDateTime::currentDateTimeUtc());
    GateInstallation installation(backendUrl());
    auto session = runToEnd(installation.client().auth().signIn(account.email, account.password));
    ASSERT_TRUE(session.ok());
    Clock::advance(500);
    installation.gate().signedIn();
    ASSERT_TRUE(waitForFirstSync(installation));
    ASSERT_TRUE(waitPastTimers(RootGate::AnnounceSignInDelayMs)) << "an announcement would have come by now";
    EXPECT_FALSE(installation.signInsAnnounced() > 0);
}

// A restart finds the stored session: the window opens without a sign-in, the
// services are made once and the start is not announced as a sign-in.
TEST_F(RootGateTest, ARestartRestoresTheSessionWithoutSigningIn)
{
    std::shared_ptr<SessionStore> sessions;
    {
        GateInstallation first(backendUrl());
        signInAndAppear(first);
        sessions = first.sessions();
    }
    GateInstallation restarted(backendUrl(), sessions);
    runToEnd(restarted.client().auth().restoreSession());
    QSignalSpy services(&restarted.gate(), &RootGate::servicesChanged);
    restarted.gate().appear();
    restarted.gate().appear();

    EXPECT_TRUE(restarted.gate().isAuthenticated());
    EXPECT_EQ(services.count(), 1);
    EXPECT_EQ(restarted.inviteLinkHandlersMade(), 1);
    EXPECT_TRUE(restarted.gate().isPolling());
    EXPECT_TRUE(waitForFirstSync(restarted));
    ASSERT_TRUE(waitPastTimers(RootGate::AnnounceSignInDelayMs)) << "an announcement would have come by now";
    EXPECT_FALSE(restarted.signInsAnnounced() > 0);
}

TEST_F(RootGateTest, TheUsersPreferencesReachTheSettings)
{
    GateInstallation installation(backendUrl());
    auto session = runToEnd(installation.client().auth().signIn(account.email, account.password));
    ASSERT_TRUE(session.ok());
    auto updated = runToEnd(
        installation.client()
            .from(QStringLiteral("users"))
            .update(QJsonObject { { QStringLiteral("default_dashboard"), QStringLiteral("calendar") },
                { QStringLiteral("default_calendar_view"), QJsonValue::Null } })
            .eq(QStringLiteral("id"), account.userId)
            .execute());
    ASSERT_TRUE(updated.ok()) << updated.error().description().toStdString();
    installation.defaults().set(QStringLiteral("calendar.defaultView"), QStringLiteral("week"));

    installation.gate().appear();
    EXPECT_TRUE(spinUntil([&] {
        return installation.defaults().string(QStringLiteral("calendar.defaultDashboard")) == u"calendar";
    }));
    EXPECT_EQ(installation.defaults().string(QStringLiteral("calendar.defaultView")), u"week");
}

// Signing out keeps the computer's look and clock; signing in again brings
// back what the account keeps on the server.
TEST_F(RootGateTest, ASignOutKeepsTheDevicesSettingsAndSigningInBringsTheAccountsBack)
{
    GateInstallation installation(backendUrl());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    auto updated = runToEnd(installation.client()
                                .from(QStringLiteral("users"))
                                .update(QJsonObject { { QStringLiteral("show_tasks"), false },
                                    { QStringLiteral("enable_natural_language_input"), false } })
                                .eq(QStringLiteral("id"), account.userId)
                                .execute());
    ASSERT_TRUE(updated.ok()) << updated.error().description().toStdString();
    installation.defaults().set(QStringLiteral("profile.theme"), QStringLiteral("dark"));
    installation.defaults().set(QStringLiteral("profile.use24HourFormat"), true);
    installation.defaults().set(QStringLiteral("profile.showTasks"), false);

    QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
    Q_EMIT installation.center().signOutRequested();
    ASSERT_TRUE(waitForSignOut(finished));
    EXPECT_EQ(installation.defaults().string(QStringLiteral("profile.theme")), u"dark");
    EXPECT_TRUE(installation.defaults().boolean(QStringLiteral("profile.use24HourFormat"), false));
    EXPECT_FALSE(installation.defaults().contains(QStringLiteral("profile.showTasks")))
        << "the account's own settings leave with it";

    signInAndAppear(installation);
    EXPECT_TRUE(
        spinUntil([&] { return installation.defaults().contains(QStringLiteral("profile.showTasks")); }));
    EXPECT_FALSE(installation.defaults().boolean(QStringLiteral("profile.showTasks"), true));
    EXPECT_FALSE(installation.defaults().boolean(QStringLiteral("profile.enableNaturalLanguageInput"), true));
    EXPECT_EQ(installation.defaults().string(QStringLiteral("profile.theme")), u"dark");
}

namespace {

struct UrlCase
{
    const char* name;
    const char* url;
    bool signedIn;
    bool handedToInviteLinks;
    const char* logged; // a fragment of the log, or empty
};

class OpenedUrlTest : public RootGateTest, public testing::WithParamInterface<UrlCase>
{ };

} // namespace

// Invitation links reach the invitation handler of a sign-in; the sign-in
// callback completes a sign-in, and only while nobody is signed in. The
// callback is the lower-case text only: in capitals it is some other link.
TEST_P(OpenedUrlTest, GoWhereTheyBelong)
{
    const UrlCase& c = GetParam();
    GateInstallation installation(backendUrl());
    if (c.signedIn)
        signInAndAppear(installation);
    else
        installation.gate().appear();
    const std::optional<User> userBefore = installation.client().auth().currentUser();

    LogCapture log;
    installation.gate().handleOpenURL(QString::fromUtf8(c.url));
    if (*c.logged) {
        EXPECT_TRUE(spinUntil([&] { return log.contains(QString::fromUtf8(c.logged)); })) << c.url;
    } else {
        // Neither refused nor tried as a sign-in callback. Both answer before
        // the call returns: no browser sign-in waits, so no request is made.
        EXPECT_FALSE(log.contains(QStringLiteral("allback"))) << c.url;
    }

    EXPECT_EQ(installation.handledUrls().size(), c.handedToInviteLinks ? 1 : 0);
    EXPECT_EQ(installation.gate().isAuthenticated(), c.signedIn);
    EXPECT_EQ(installation.client().auth().currentUser().has_value(), userBefore.has_value());
}

INSTANTIATE_TEST_SUITE_P(Links, OpenedUrlTest,
    testing::Values(UrlCase { "inviteSignedIn", "veyrune://goal-invite/abc?action=accept", true, true, "" },
        UrlCase { "inviteSignedOutIsDropped", "veyrune://goal-invite/abc?action=accept", false, false, "" },
        UrlCase { "unknownKindGoesToTheHandler", "veyrune://frobnicate/abc", true, true, "" },
        UrlCase { "extraPathOfAnInvite", "veyrune://task-invite/abc/more?action=decline", true, true, "" },
        UrlCase { "webAddressSignedIn", "https://example.com/page", true, true, "" },
        UrlCase { "callbackWhileSignedInIsRefused", "veyrune://auth-callback?code=abc", true, false,
            "Sign-in callback refused" },
        UrlCase { "callbackInCapitalsIsAnotherLink", "VEYRUNE://AUTH-CALLBACK?code=abc", true, true, "" },
        UrlCase {
            "callbackInCapitalsCompletesNoSignIn", "veyrune://Auth-Callback?code=bogus", false, false, "" },
        UrlCase { "callbackNameRunningOnIsAnotherLink", "veyrune://auth-callbacks?code=abc", true, true, "" },
        UrlCase { "rejectedCallbackSignedOut", "veyrune://auth-callback?code=bogus", false, false,
            "Auth callback error: " },
        UrlCase { "callbackWithExtraPath", "veyrune://auth-callback/extra?code=bogus", false, false,
            "Auth callback error: " }),
    [](const auto& info) { return info.param.name; });

TEST_F(RootGateTest, PollingFollowsTheTimerAndTheApplicationState)
{
    Clock::setNow(QDateTime::currentDateTimeUtc());
    GateInstallation installation(backendUrl());
    signInAndAppear(installation);
    RootGate& gate = installation.gate();
    ASSERT_TRUE(waitForFirstSync(installation));

    gate.startPolling();
    EXPECT_TRUE(gate.isPolling());
    EXPECT_EQ(gate.pollSleepMs(), 120'000);
    Clock::advance(600'000);
    EXPECT_EQ(gate.pollSleepMs(), 300'000);

    Q_EMIT installation.center().timerStarted();
    EXPECT_FALSE(gate.isPolling());

    LogCapture log;
    Q_EMIT installation.center().timerStopped();
    EXPECT_TRUE(gate.isPolling());
    EXPECT_TRUE(spinUntil([&] { return log.contains(QStringLiteral("SYNC CALLED")); }));

    ASSERT_TRUE(spinUntil([&] { return !gate.syncService()->isSyncing(); }));
    log.clear();
    gate.handleApplicationStateChanged(Qt::ApplicationHidden);
    EXPECT_FALSE(gate.isPolling());
    EXPECT_TRUE(spinUntil([&] { return log.contains(QStringLiteral("SYNC CALLED")); }))
        << "the stopped loop wakes for one last sync";
    gate.handleApplicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(gate.isPolling());
    log.clear();
    gate.handleApplicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(gate.isPolling());
    EXPECT_TRUE(spinUntil([&] { return log.contains(QStringLiteral("SYNC CALLED")); }));
    // The schedule still counts from the gate's start, not from the restart.
    EXPECT_EQ(gate.pollSleepMs(), 300'000);
}

// An invitation accepted from a link brings its item at once: the sync that
// follows does not wait out the throttle of the sync just before it.
TEST_F(RootGateTest, AnAcceptedInvitationSyncsPastTheThrottle)
{
    Clock::setNow(QDateTime::currentDateTimeUtc());
    GateInstallation installation(backendUrl());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    const QDateTime firstSync = installation.gate().syncService()->lastSyncAttemptTime();

    Clock::advance(1000);
    Q_EMIT installation.center().invitationAccepted();
    EXPECT_TRUE(spinUntil([&] {
        SyncService* sync = installation.gate().syncService();
        return sync->lastSyncAttemptTime() > firstSync && !sync->isSyncing();
    }));
}

// Reminders another computer's changes bring are armed when the sync that
// brought them ends: after the sign-in's first sync, and once after each sync
// that changed the store, never after one that changed nothing.
TEST_F(RootGateTest, RemindersAreArmedAgainAfterTheFirstSyncAndAfterEachSyncThatChangedTheStore)
{
    GateInstallation installation(backendUrl());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    EXPECT_EQ(installation.reminderRearms(), 1);
    SyncService& sync = *installation.gate().syncService();
    // The check that nothing arms waits for a sync that had nothing left to read.
    const auto armsNothing = [&] {
        const int before = installation.reminderRearms();
        runToEnd(sync.sync(SyncService::Force::Yes));
        return installation.reminderRearms() == before;
    };
    EXPECT_TRUE(syncUntilQuiet(armsNothing)) << "a sync that changed nothing armed again";

    TestDevice other;
    other.registry().add(std::make_shared<GoalSyncDomain>());
    other.signIn(account);
    for (int round = 0; round < 2; ++round) {
        other.context().create<LocalGoal>(
            QUuid::createUuid(), QStringLiteral("From the laptop"), std::nullopt);
        ASSERT_TRUE(other.context().save().ok());
        runToEnd(other.service().sync(SyncService::Force::Yes));
        const int before = installation.reminderRearms();
        runToEnd(sync.sync(SyncService::Force::Yes));
        EXPECT_GT(installation.reminderRearms(), before) << "the laptop's goal changed the store";
        EXPECT_TRUE(syncUntilQuiet(armsNothing)) << "a sync that changed nothing armed again";
    }
}

TEST_F(RootGateTest, SignedOutTheTimerStartsNoPolling)
{
    GateInstallation installation(backendUrl());
    installation.gate().appear();
    LogCapture log;
    Q_EMIT installation.center().timerStopped();
    installation.gate().handleApplicationStateChanged(Qt::ApplicationActive);
    installation.gate().startPolling();
    // Without a sign-in's sync service each would have started a sync at once.
    EXPECT_FALSE(installation.gate().isPolling());
    EXPECT_FALSE(log.contains(QStringLiteral("SYNC CALLED")));
}

TEST_F(RootGateTest, SignOutWithNothingUnsentWipesAndShowsSignIn)
{
    GateInstallation installation(backendUrl());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    const QUuid goalId = addPendingGoal(installation, QStringLiteral("Sent before"))->localId();
    runToEnd(installation.gate().syncService()->sync(SyncService::Force::Yes));
    ASSERT_TRUE(runToEnd(installation.gate().syncService()->unsentChanges()).isEmpty());

    ScriptedTimer timer;
    installation.gate().setTimer(&timer);
    QSignalSpy warnings(&installation.gate(), &RootGate::signOutWarningRequested);
    QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
    Q_EMIT installation.center().signOutRequested();
    EXPECT_TRUE(installation.gate().isSigningOut());
    EXPECT_TRUE(timer.startsRefused()) << "no timer starts into the store about to be wiped";
    // A second request while the first runs changes nothing.
    Q_EMIT installation.center().signOutRequested();
    ASSERT_TRUE(waitForSignOut(finished));
    EXPECT_TRUE(spinUntil([&] { return !timer.startsRefused(); }));

    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(warnings.count(), 0);
    EXPECT_FALSE(installation.gate().isAuthenticated());
    EXPECT_EQ(installation.gate().syncService(), nullptr);
    EXPECT_FALSE(installation.gate().isSigningOut());
    EXPECT_FALSE(installation.client().auth().currentUser().has_value());
    EXPECT_TRUE(installation.selectionsCleared() > 0);
    EXPECT_EQ(installation.context().fetchCount<LocalGoal>().value(), 0);
    EXPECT_TRUE(serverHasGoal(goalId));
}

TEST_F(RootGateTest, SignOutSendsUnsentWorkFirstThenWipes)
{
    GateInstallation installation(backendUrl());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    // Made within the sync throttle: only a sync that ignores it can send this.
    const QUuid goalId = addPendingGoal(installation, QStringLiteral("Typed just now"))->localId();

    QSignalSpy warnings(&installation.gate(), &RootGate::signOutWarningRequested);
    QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
    installation.gate().requestSignOut();
    ASSERT_TRUE(waitForSignOut(finished));
    EXPECT_EQ(warnings.count(), 0);
    EXPECT_EQ(installation.context().fetchCount<LocalGoal>().value(), 0);
    EXPECT_TRUE(serverHasGoal(goalId));
}

// The next user may sign in while the sign-out's last steps still run, the
// window may show and a screen may sync meanwhile: the session waits for the
// wipe, so nothing syncs the leaving user's store under the next user, the
// polling the sign-out stopped stays stopped, the wipe neither stops the
// session's first sync nor empties the store under it, and the next user's
// own rows arrive.
TEST_F(RootGateTest, ASignInDuringTheSignOutsLastStepsStartsAfterTheWipe)
{
    const struct
    {
        const char* name;
        std::function<void(GateInstallation&)> meanwhile;
    } ways[] = {
        { "the sign-in screen tells", [](GateInstallation& i) { i.gate().signedIn(); } },
        { "the window shows and finds the session", [](GateInstallation& i) { i.gate().appear(); } },
        { "a screen syncs with a service of its own",
            [](GateInstallation& i) {
                SyncRegistry none;
                SyncService screens(i.context(), i.syncing(), i.defaults(), i.client(), none);
                runToEnd(screens.sync(SyncService::Force::Yes));
                i.gate().signedIn();
            } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const TestAccount next = TestAccount::create();
        TestDevice nextsComputer;
        nextsComputer.registry().add(std::make_shared<GoalSyncDomain>());
        nextsComputer.signIn(next);
        auto* own = nextsComputer.context().insert(
            std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Own goal"), std::nullopt));
        own->setPending(true);
        ASSERT_TRUE(nextsComputer.context().save().ok());
        runToEnd(nextsComputer.service().sync(SyncService::Force::Yes));
        // The next user's session is made beforehand: a sign-in's round trip to
        // the server can outlast the sign-out's last steps on a busy machine,
        // and then it would come after the wipe, not during it.
        const BackendResult<Session> nextSession
            = runToEnd(nextsComputer.client().auth().signIn(next.email, next.password));
        ASSERT_TRUE(nextSession.ok());

        GateInstallation installation(backendUrl());
        signInAndAppear(installation);
        ASSERT_TRUE(waitForFirstSync(installation));
        addPendingGoal(installation, QStringLiteral("First user's goal"));
        QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
        installation.gate().requestSignOut();
        ASSERT_TRUE(spinUntil([&] { return !installation.gate().isAuthenticated(); }));
        LogCapture log;
        runToEnd(installation.sessions()->save(
            QJsonDocument(nextSession->toJson()).toJson(QJsonDocument::Compact)));
        runToEnd(installation.client().auth().restoreSession());
        ASSERT_TRUE(installation.client().auth().currentUser());
        way.meanwhile(installation);
        ASSERT_EQ(finished.count(), 0) << "the sign-in came after the wipe, so nothing raced it";
        EXPECT_FALSE(installation.gate().isPolling()) << "the polling the sign-out stopped stays stopped";

        ASSERT_TRUE(waitForSignOut(finished));
        const qsizetype signedOut = log.indexOf(QStringLiteral("✅ Signed out"));
        ASSERT_GE(signedOut, 0);
        const qsizetype firstStart = log.indexOf(QStringLiteral("Starting sync operation"));
        EXPECT_TRUE(firstStart < 0 || firstStart > signedOut) << "a sync started before the wipe:\n"
                                                              << log.lines().join('\n').toStdString();
        EXPECT_TRUE(installation.gate().isAuthenticated());
        ASSERT_TRUE(waitForFirstSync(installation));
        EXPECT_TRUE(installation.gate().isPolling());
        const auto goals = installation.context().fetch<LocalGoal>();
        ASSERT_TRUE(goals.ok());
        ASSERT_EQ(goals->size(), 1);
        EXPECT_EQ(goals->first()->title(), u"Own goal");
        EXPECT_EQ(goalIdsOnServer(next), QList<QUuid> { own->localId() })
            << "nothing of the first user went into the next account";
    }
}

// The running timer's session is saved before the last sync, so it reaches
// the server under the user who did the work, and is not wiped unsent.
TEST_F(RootGateTest, SignOutStopsAndSavesTheTimerBeforeItsLastSync)
{
    GateInstallation installation(backendUrl());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    ScriptedTimer timer;
    QUuid savedId;
    timer.onStop = [&] { savedId = addPendingGoal(installation, QStringLiteral("Timed work"))->localId(); };
    timer.setRunning();
    installation.gate().setTimer(&timer);

    QSignalSpy warnings(&installation.gate(), &RootGate::signOutWarningRequested);
    QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
    installation.gate().requestSignOut();
    ASSERT_TRUE(waitForSignOut(finished));
    EXPECT_EQ(timer.state(), TimerState::Stopped);
    EXPECT_EQ(warnings.count(), 0);
    ASSERT_FALSE(savedId.isNull());
    EXPECT_TRUE(serverHasGoal(savedId));
    EXPECT_EQ(installation.context().fetchCount<LocalGoal>().value(), 0);
}

// The server cannot be reached: nothing is wiped until the user says so.
TEST_F(RootGateTest, SignOutThatCannotSendAsksAndKeepsTheDataUntilTold)
{
    LoopbackProxy proxy(backendUrl());
    GateInstallation installation(proxy.url());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    proxy.setMode(LoopbackProxy::Mode::Refuse);
    addPendingGoal(installation, QStringLiteral("Not sent"));

    QSignalSpy warnings(&installation.gate(), &RootGate::signOutWarningRequested);
    QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
    installation.gate().requestSignOut();
    ASSERT_TRUE(spinUntil([&] { return warnings.count() == 1; }, 60'000));
    EXPECT_EQ(warnings.first().first().value<RootGate::UnsyncedReason>(), RootGate::UnsyncedReason::NotSent);
    EXPECT_FALSE(installation.gate().isSigningOut()) << "nothing covers the window while the user decides";
    EXPECT_TRUE(installation.gate().isAwaitingSignOutAnswer());
    Q_EMIT installation.center().signOutRequested();
    EXPECT_EQ(warnings.count(), 1) << "a request while the question is up asks nothing more";

    installation.gate().answerSignOutWarning(RootGate::SignOutAnswer::Cancel);
    EXPECT_FALSE(installation.gate().isSigningOut());
    EXPECT_TRUE(installation.gate().isAuthenticated());
    EXPECT_TRUE(installation.gate().isPolling());
    EXPECT_EQ(installation.context().fetchCount<LocalGoal>().value(), 1);
    EXPECT_EQ(finished.count(), 0);

    // Asked again, and this time the user accepts the loss.
    installation.gate().syncService()->setReachability(QNetworkInformation::Reachability::Disconnected);
    Q_EMIT installation.center().signOutRequested();
    ASSERT_TRUE(spinUntil([&] { return warnings.count() == 2; }, 60'000));
    EXPECT_EQ(warnings.last().first().value<RootGate::UnsyncedReason>(), RootGate::UnsyncedReason::Offline);
    installation.gate().answerSignOutWarning(RootGate::SignOutAnswer::SignOutAnyway);
    ASSERT_TRUE(waitForSignOut(finished));
    EXPECT_FALSE(installation.gate().isAuthenticated());
    EXPECT_FALSE(installation.client().auth().currentUser().has_value());
    EXPECT_EQ(installation.context().fetchCount<LocalGoal>().value(), 0);
    EXPECT_FALSE(installation.gate().isSigningOut());
}

// Without a network the question says the computer is offline, even where
// the desktop's network monitor reports a connection there is not.
TEST_F(RootGateTest, SignOutWithoutANetworkSaysTheComputerIsOffline)
{
    auto sessions = std::make_shared<MemorySessionStore>();
    runToEnd(sessions->save(offlineSession(QUuid::createUuid())));
    // A name no resolver knows: the lookup fails as it does with no network.
    GateInstallation installation(QUrl(QStringLiteral("http://veyrune-backend.invalid")), sessions);
    runToEnd(installation.client().auth().restoreSession());
    installation.gate().appear();
    ASSERT_TRUE(installation.gate().isAuthenticated());
    ASSERT_TRUE(waitForFirstSync(installation));
    addPendingGoal(installation, QStringLiteral("Not sent"));

    QSignalSpy warnings(&installation.gate(), &RootGate::signOutWarningRequested);
    installation.gate().requestSignOut();
    ASSERT_TRUE(spinUntil([&] { return warnings.count() == 1; }, 60'000));
    EXPECT_TRUE(installation.gate().syncService()->isOnline()) << "the monitor still reports a connection";
    EXPECT_EQ(warnings.first().first().value<RootGate::UnsyncedReason>(), RootGate::UnsyncedReason::Offline);
    installation.gate().answerSignOutWarning(RootGate::SignOutAnswer::Cancel);
}

// The question names what is unsent, and Try Again sends it once more and
// asks again only when something is still unsent.
TEST_F(RootGateTest, SignOutNamesWhatIsUnsentAndTryAgainSendsIt)
{
    LoopbackProxy proxy(backendUrl());
    GateInstallation installation(proxy.url());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    proxy.setMode(LoopbackProxy::Mode::Refuse);
    const QUuid goalId = addPendingGoal(installation, QStringLiteral("Buy shoes"))->localId();

    QSignalSpy warnings(&installation.gate(), &RootGate::signOutWarningRequested);
    QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
    installation.gate().requestSignOut();
    ASSERT_TRUE(spinUntil([&] { return warnings.count() == 1; }, 60'000));
    EXPECT_EQ(warnings.first().at(1).toString(), QStringLiteral("Goal \"Buy shoes\""));
    EXPECT_EQ(
        RootGate::signOutQuestion(RootGate::UnsyncedReason::NotSent, QStringLiteral("Goal \"Buy shoes\"")),
        QStringLiteral(
            "Some of your changes could not be sent to the server: Goal \"Buy shoes\". Signing out "
            "now will cause data loss. Please try again, or tap 'Sign Out Anyway' to continue."));

    // Still unreachable: asked again.
    installation.gate().answerSignOutWarning(RootGate::SignOutAnswer::TryAgain);
    ASSERT_TRUE(spinUntil([&] { return warnings.count() == 2; }, 60'000));
    EXPECT_FALSE(installation.gate().isSigningOut());
    EXPECT_EQ(finished.count(), 0);

    proxy.setMode(LoopbackProxy::Mode::Forward);
    installation.gate().answerSignOutWarning(RootGate::SignOutAnswer::TryAgain);
    ASSERT_TRUE(waitForSignOut(finished));
    EXPECT_EQ(warnings.count(), 2) << "sent, nothing left to ask about";
    EXPECT_TRUE(serverHasGoal(goalId));
    EXPECT_EQ(installation.context().fetchCount<LocalGoal>().value(), 0);
}

// A row the server refuses (here another account's goal, which this one may
// not write) is sent again and refused again: the question names it with the
// reason, and nothing is wiped unless the user says so.
TEST_F(RootGateTest, SignOutNamesARowTheServerRefusedWithTheReason)
{
    const TestAccount stranger = TestAccount::create();
    TestDevice strangersComputer;
    strangersComputer.registry().add(std::make_shared<GoalSyncDomain>());
    strangersComputer.signIn(stranger);
    const QUuid theirs = QUuid::createUuid();
    strangersComputer.context().insert(
        std::make_unique<LocalGoal>(theirs, QStringLiteral("Theirs"), std::nullopt));
    ASSERT_TRUE(strangersComputer.context().save().ok());
    runToEnd(strangersComputer.service().sync(SyncService::Force::Yes));

    GateInstallation installation(backendUrl());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    auto* refused = installation.context().insert(
        std::make_unique<LocalGoal>(theirs, QStringLiteral("Plan for June"), std::nullopt));
    refused->setPending(true);
    ASSERT_TRUE(installation.context().save().ok());

    LogCapture log;
    QSignalSpy warnings(&installation.gate(), &RootGate::signOutWarningRequested);
    QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
    installation.gate().requestSignOut();
    ASSERT_TRUE(spinUntil([&] { return warnings.count() == 1; }, 60'000));
    EXPECT_EQ(warnings.first().first().value<RootGate::UnsyncedReason>(), RootGate::UnsyncedReason::NotSent);
    EXPECT_EQ(warnings.first().at(1).toString(),
        QStringLiteral("Goal \"Plan for June\": the server does not let you change it"));
    EXPECT_TRUE(log.contains(QStringLiteral("goals refused row %1").arg(RecordCoding::uuidText(theirs))));

    installation.gate().answerSignOutWarning(RootGate::SignOutAnswer::Cancel);
    EXPECT_EQ(finished.count(), 0);
    const auto kept = installation.context().fetchUnique<LocalGoal>(theirs);
    ASSERT_TRUE(kept.ok() && *kept);
    EXPECT_TRUE((*kept)->pending());
    EXPECT_EQ((*kept)->title(), "Plan for June");
}

namespace {

struct LeftDataCase
{
    const char* name;
    // Mended before the next sign-in, as the next start mends a missing table.
    bool storeMended;
};

class LeftDataTest : public RootGateTest, public testing::WithParamInterface<LeftDataCase>
{ };

} // namespace

// A sign-out whose wipe fails leaves the first user's rows and change log in
// the store, with work the server never got. Before the next user's session
// touches the store the wipe runs again: when it succeeds the session starts
// on an empty store; when it fails the session is undone before anything of
// it syncs, and the user is told why and what to do. Either way nothing of
// the first user reaches the next user's account.
TEST_P(LeftDataTest, IsWipedBeforeTheNextSignInOrTheSignInIsUndone)
{
    const LeftDataCase& c = GetParam();
    LoopbackProxy proxy(backendUrl());
    GateInstallation installation(proxy.url());
    signInAndAppear(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    proxy.setMode(LoopbackProxy::Mode::Refuse);
    const QUuid unsent = addPendingGoal(installation, QStringLiteral("Unsent plan"))->localId();
    const QString table
        = ModelContainer::tableName(*installation.context().container().schema().entities().last());
    const QString hidden = table + QStringLiteral("_hidden");
    StoreFile::execute(
        installation.storePath(), QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(table, hidden));

    QSignalSpy failed(&installation.gate(), &RootGate::signOutFailed);
    QSignalSpy finished(&installation.gate(), &RootGate::signOutFinished);
    QObject::connect(
        &installation.gate(), &RootGate::signOutWarningRequested, &installation.gate(),
        [&installation] { installation.gate().answerSignOutWarning(RootGate::SignOutAnswer::SignOutAnyway); },
        Qt::QueuedConnection);
    installation.gate().requestSignOut();
    ASSERT_TRUE(spinUntil([&] { return finished.count() == 1; }, 60'000));
    ASSERT_EQ(failed.count(), 1);
    const QString toldAtSignOut = failed.first().first().toString();
    EXPECT_TRUE(toldAtSignOut.contains(installation.storePath())) << toldAtSignOut.toStdString();
    EXPECT_FALSE(toldAtSignOut.contains(QStringLiteral("sign out again"))) << "nobody is signed in to do it";
    EXPECT_FALSE(installation.client().auth().currentUser().has_value());
    ASSERT_NE(installation.context().fetchUnique<LocalGoal>(unsent).value(), nullptr);

    // Kept in the settings, so a gate made later (a new window, a new start) knows it.
    installation.remakeGate();
    EXPECT_TRUE(installation.gate().isLocalWipePending());
    if (c.storeMended) {
        StoreFile::execute(installation.storePath(),
            QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(hidden, table));
    }
    proxy.setMode(LoopbackProxy::Mode::Forward);

    const TestAccount next = TestAccount::create();
    QSignalSpy refused(&installation.gate(), &RootGate::signInRefused);
    LogCapture log;
    auto session = runToEnd(installation.client().auth().signIn(next.email, next.password));
    ASSERT_TRUE(session.ok());
    installation.gate().signedIn();
    if (c.storeMended) {
        EXPECT_TRUE(installation.gate().isAuthenticated());
        EXPECT_FALSE(installation.gate().isLocalWipePending());
        EXPECT_TRUE(waitForFirstSync(installation));
        EXPECT_EQ(installation.context().fetchCount<LocalGoal>().value(), 0);
        EXPECT_EQ(refused.count(), 0);
    } else {
        ASSERT_TRUE(spinUntil([&] { return refused.count() == 1; }));
        const QString told = refused.first().first().toString();
        EXPECT_TRUE(told.contains(QStringLiteral("you have not been signed in"))) << told.toStdString();
        EXPECT_TRUE(told.contains(installation.storePath())) << told.toStdString();
        EXPECT_FALSE(told.contains(session->accessToken)) << "the message names no secret";
        EXPECT_FALSE(installation.gate().isAuthenticated());
        EXPECT_EQ(installation.gate().syncService(), nullptr);
        EXPECT_FALSE(installation.client().auth().currentUser().has_value());
        EXPECT_TRUE(installation.gate().isLocalWipePending());
        ASSERT_TRUE(waitPastTimers(RootGate::AnnounceSignInDelayMs)) << "a delayed sign-in step had its turn";
        EXPECT_FALSE(log.contains(QStringLiteral("SYNC CALLED")));
        EXPECT_NE(installation.context().fetchUnique<LocalGoal>(unsent).value(), nullptr);
    }
    EXPECT_EQ(goalIdsOnServer(next), QList<QUuid>()) << "the first user's goal went into the next account";
}

INSTANTIATE_TEST_SUITE_P(SignOut, LeftDataTest,
    testing::Values(LeftDataCase { "wipedAtTheNextSignIn", true }, LeftDataCase { "stillThere", false }),
    [](const auto& info) { return info.param.name; });
