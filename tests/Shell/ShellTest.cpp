#include "ShellInstallation.h"

#include "Sync/SyncTestSupport.h"

#include "Support/TestBackend.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/ScheduleOverlay.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/KeychainSessionStore.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"
#include "Veyrune/Shell/MainWindow.h"
#include "Veyrune/Shell/ToastPanel.h"
#include "Veyrune/Shell/TrayIcon.h"
#include "Veyrune/Sync/Domains/Goal/GoalSyncDomain.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Timers/PomodoroWindows.h"
#include "Veyrune/Timers/State/TimerManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// The whole program on the offscreen platform against the local backend:
// signing in through its window, a restart that finds the session in the
// keyring, the window made again after it was closed, and the panels and
// windows that float beside it.
namespace {

// A keyring entry of this test's own, so tests running side by side never share a session.
QString keyringKey()
{
    return QStringLiteral("shell-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

std::shared_ptr<SessionStore> keyring(const QString& key = keyringKey())
{
    return std::make_shared<KeychainSessionStore>(key);
}

class ShellTest : public testing::Test
{
protected:
    QString screenName(ShellInstallation& installation) { return installation.screenName(); }

    bool waitForScreen(ShellInstallation& installation, const QString& name)
    {
        return installation.waitForScreen(name);
    }

    void signInThroughTheWindow(ShellInstallation& installation)
    {
        ASSERT_TRUE(installation.signInThroughTheWindow(account.email, account.password));
    }

    bool waitForFirstSync(ShellInstallation& installation)
    {
        return spinUntil([&] {
            SyncService* sync = installation.program().gate().syncService();
            return sync && sync->isInitialSyncComplete() && !sync->isSyncing();
        });
    }

    TestAccount account = TestAccount::create();
    QUrl backend { TestBackend::require().url };
};

} // namespace

TEST_F(ShellTest, SignedOutTheWindowAsksToSignInAndThenOpensTheMainWindow)
{
    ShellInstallation installation(backend, keyring());
    VeyruneApp& program = installation.start();
    ASSERT_TRUE(program.mainWindow());
    EXPECT_TRUE(program.mainWindow()->isVisible());
    EXPECT_EQ(screenName(installation), "authView");
    EXPECT_FALSE(program.commands().signOut.isEnabled());
    // Nothing to work on yet: the tray icon's click shows its own menu.
    program.trayClicked(QRect(1800, 0, 24, 24));
    QMenu& trayMenu = program.tray().menu();
    EXPECT_TRUE(trayMenu.isVisible());
    QStringList entries;
    for (const QAction* entry : trayMenu.actions())
        entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text().remove(u'&'));
    EXPECT_EQ(entries, (QStringList { "Show Veyrune", "-", "Quit Veyrune" }));
    EXPECT_FALSE(program.menuBarPopup());
    trayMenu.hide();

    // A wrong password is told in an alert, and nothing opens.
    QWidget* signIn = installation.gateScreen();
    Ui::typeInto(*signIn, "emailField", account.email);
    Ui::typeInto(*signIn, "passwordField", QStringLiteral("not the password"));
    installation.prompter.answerChoice(0);
    Ui::click(*signIn, "submitButton");
    ASSERT_TRUE(spinUntil([&] { return !installation.prompter.askedTitles().isEmpty(); }));
    EXPECT_EQ(installation.prompter.askedTitles(), QStringList { QStringLiteral("Authentication Error") });
    EXPECT_EQ(screenName(installation), "authView");

    LogCapture log;
    signInThroughTheWindow(installation);
    EXPECT_TRUE(waitForFirstSync(installation));
    EXPECT_TRUE(program.commands().signOut.isEnabled());
    // Every kind of waiting invitation is counted, and there are none.
    runToEnd(program.contentView()->state().invitations().load());
    EXPECT_FALSE(log.contains(QStringLiteral("Error loading pending invitations count")));
    EXPECT_EQ(program.contentView()->state().invitations().count(), 0);
    ASSERT_TRUE(program.environment());
    EXPECT_EQ(program.contentView()->state().detailScreen().type, DetailScreen::Type::quote);
}

TEST_F(ShellTest, ARestartFindsTheSessionInTheKeyringAndOpensWithoutSigningIn)
{
    const QString key = keyringKey();
    {
        ShellInstallation first(backend, keyring(key));
        first.start();
        signInThroughTheWindow(first);
    }
    // The program again, with nothing kept in memory: only the keyring knows the session.
    ShellInstallation restarted(backend, keyring(key));
    restarted.start();
    EXPECT_EQ(screenName(restarted), "contentView");
    ASSERT_TRUE(restarted.backend().auth().currentUser());
    EXPECT_EQ(restarted.backend().auth().currentUser()->id, account.userId);
    EXPECT_TRUE(waitForFirstSync(restarted));
}

TEST_F(ShellTest, ShowVeyruneMakesAClosedWindowAgain)
{
    ShellInstallation installation(backend, keyring());
    VeyruneApp& program = installation.start();
    signInThroughTheWindow(installation);
    program.mainWindow()->close();
    ASSERT_TRUE(spinUntil([&] { return !program.mainWindow(); }));
    EXPECT_TRUE(program.gate().isAuthenticated());

    program.commands().showMainWindow.trigger();
    ASSERT_TRUE(program.mainWindow());
    EXPECT_TRUE(program.mainWindow()->isVisible());
    EXPECT_TRUE(waitForScreen(installation, "contentView"));
}

TEST_F(ShellTest, SigningOutFromTheMenuCoversTheWindowThenShowsSignIn)
{
    ShellInstallation installation(backend, keyring());
    VeyruneApp& program = installation.start();
    signInThroughTheWindow(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    ScheduleOverlay& overlay = program.contentView()->overlay();
    // A picture downloaded for this account, as a profile picture is.
    ASSERT_TRUE(QDir().mkpath(installation.imageCacheFolder()));
    QFile picture(QDir(installation.imageCacheFolder()).filePath(QStringLiteral("picture")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();

    program.commands().signOut.trigger();
    ASSERT_TRUE(spinUntil([&] { return overlay.isVisible(); }));
    EXPECT_EQ(overlay.headline(), "One moment while we check for unsaved events");
    EXPECT_TRUE(waitForScreen(installation, "authView"));
    EXPECT_FALSE(installation.backend().auth().currentUser());
    EXPECT_FALSE(program.environment());
    EXPECT_TRUE(spinUntil([&] { return !program.gate().isSigningOut(); }));
    EXPECT_FALSE(picture.exists()) << "the next user sees none of the last one's pictures";
}

// A description still being typed when the user signs out, its editor
// holding the focus and its pause not yet over, goes to the server with the
// sign-out's own sync instead of being wiped with the store unasked.
TEST_F(ShellTest, ADescriptionStillBeingTypedReachesTheServerBeforeTheSignOutWipesIt)
{
    ShellInstallation installation(backend, keyring());
    VeyruneApp& program = installation.start();
    signInThroughTheWindow(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    const QUuid goalId = QUuid::createUuid();
    installation.context().insert(
        std::make_unique<LocalGoal>(goalId, QStringLiteral("Read more"), std::nullopt));
    ASSERT_TRUE(installation.context().save().ok());
    program.contentView()->state().select(ItemKind::goal, goalId);
    Ui::settle();
    Ui::typeInto(*program.mainWindow(), "descriptionEditor", QStringLiteral("Two chapters a night"));
    const auto stored = [&] { return installation.context().fetchUnique<LocalGoal>(goalId).value()->desc(); };
    ASSERT_EQ(stored(), std::nullopt) << "the edit is still held by the screen";

    program.commands().signOut.trigger();
    ASSERT_TRUE(waitForScreen(installation, "authView"));
    EXPECT_TRUE(installation.prompter.askedTitles().isEmpty()) << "the sign-out found nothing unsent";

    TestDevice laptop;
    laptop.signIn(account);
    const auto rows = runToEnd(laptop.client()
                                   .from(QStringLiteral("goals"))
                                   .select(QStringLiteral("*"))
                                   .eq(QStringLiteral("id"), goalId)
                                   .rows());
    ASSERT_TRUE(rows.ok()) << rows.error().description().toStdString();
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->first()[u"description"].toString(), u"Two chapters a night");
}

// A reminder that reached the store without anyone asking the notification
// manager, as a pull writes one, is armed as the save that wrote it ends, not
// at the next sync or start; a later sync that changed the store arms it again
// in place, never twice.
TEST_F(ShellTest, AReminderWrittenToTheStoreIsArmedAtOnceAndOnceAfterEachSync)
{
    ShellInstallation installation(backend, keyring());
    VeyruneApp& program = installation.start();
    signInThroughTheWindow(installation);
    ASSERT_TRUE(waitForFirstSync(installation));
    const QUuid goalId = QUuid::createUuid();
    {
        UnrecordedChanges asAPullWrites(installation.context());
        installation.context().create<LocalGoal>(goalId, QStringLiteral("Run"), std::nullopt);
        auto* setting = installation.context().create<LocalGoalNotification>(
            QUuid::createUuid(), goalId, account.userId, true, NotificationTiming::atTime, false);
        setting->setFireAt(QDateTime::currentDateTimeUtc().addSecs(3600));
        ASSERT_TRUE(installation.context().save().ok());
    }
    const QString identifier = QStringLiteral("goal_reminder_") + uuidText(goalId);
    const auto armed = [&] {
        int count = 0;
        for (const NotificationRequest& request : program.dispatcher().pendingRequests())
            count += request.identifier == identifier ? 1 : 0;
        return count;
    };
    ASSERT_EQ(armed(), 1) << "armed as its save ended";

    TestDevice laptop;
    laptop.registry().add(std::make_shared<GoalSyncDomain>());
    laptop.signIn(account);
    for (int round = 0; round < 2; ++round) {
        laptop.context().create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt);
        ASSERT_TRUE(laptop.context().save().ok());
        runToEnd(laptop.service().sync(SyncService::Force::Yes));
        runToEnd(program.gate().syncService()->sync(SyncService::Force::Yes));
        EXPECT_EQ(armed(), 1) << "after sync " << round + 1;
    }
}

TEST_F(ShellTest, TheBreakWindowClosesWhenTheTimerStops)
{
    ShellInstallation installation(backend, keyring());
    VeyruneApp& program = installation.start();
    signInThroughTheWindow(installation);
    auto* goal = installation.context().insert(
        std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Write"), std::nullopt));
    ASSERT_TRUE(installation.context().save().ok());

    TimerManager& timer = program.timer();
    timer.startGoalTimer(*goal);
    ASSERT_EQ(timer.state(), TimerState::Working);
    timer.startBreak();
    ASSERT_TRUE(program.pomodoro().breakWindow());
    EXPECT_TRUE(program.pomodoro().breakWindow()->isVisible());
    timer.stopTimer();
    EXPECT_TRUE(spinUntil([&] { return !program.pomodoro().breakWindow(); }));
}

TEST_F(ShellTest, AToastsOpenGoalClosesThePanelAndOpensTheGoal)
{
    ShellInstallation installation(backend, keyring());
    VeyruneApp& program = installation.start();
    signInThroughTheWindow(installation);
    auto* goal = installation.context().insert(
        std::make_unique<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run"), std::nullopt));
    ASSERT_TRUE(installation.context().save().ok());

    Toast toast;
    toast.title = QStringLiteral("Goal Reminder");
    toast.message = QStringLiteral("It's approaching the time to work on \"Run\"");
    toast.goalId = goal->localId();
    program.toasts().show(toast);
    QWidget* panel = program.toasts().panel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(Ui::find<QPushButton>(*panel, "toastSnooze")->isVisible());
    EXPECT_FALSE(Ui::find<QToolButton>(*panel, "toastClose")->isVisible());
    Ui::click(*panel, "toastOpenGoal");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(program.contentView()->state().selection(ItemKind::goal), goal->localId());
}
