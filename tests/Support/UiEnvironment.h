#pragma once

#include "FakeReminders.h"
#include "FakeTimerControl.h"
#include "RecordingNotificationServer.h"
#include "ScriptedPrompter.h"
#include "ServedImageCache.h"

#include "Timers/State/TimerTestSupport.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Desktop/ColorScheme.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <memory>

class BackendClient;
class CloudTimeCache;
class ModelContainer;
class SessionStore;
class AppNotices;
class NotificationDispatcher;
class SyncRegistry;
class SyncService;
class ThemeManager;
class UserDefaults;

// How a screen test is written
// ----------------------------
// A screen is tested the way a user meets it: built from an AppEnvironment
// over a throw-away installation, shown on Qt's offscreen platform, clicked
// and typed into (Ui::click, Ui::typeInto, finding widgets by objectName,
// which is also how accessibility tools find them), and judged by what it
// shows (labels, pixels) and what it stored (the model context, the settings).
//
//     class GoalRowTest : public UiTest { };
//
//     TEST_F(GoalRowTest, completingMarksTheGoalDone)
//     {
//         LocalGoal* goal = ui.context().create<LocalGoal>(QUuid::createUuid(), "Run", std::nullopt);
//         GoalRow row(ui.env(), *goal);
//         Ui::show(row);
//         Ui::click(row, "completeButton");
//         EXPECT_EQ(goal->status(), "completed");
//     }
//
// Questions a screen asks go to ui.prompter: prepare the answers before the
// click (ui.prompter.answerConfirm(true)); an unexpected question fails the
// test instead of blocking it. The clock is pinned (UiTest::Now, Berlin
// time) and the light palette is in force; ui.useColorScheme() switches.
//
// The backend client points nowhere unless a test asks for the local backend
// (UiEnvironment(TestBackend::require().url)): screens that call the server
// are tested against the real one, as everything else is. Pictures a screen
// shows can be served offline: ui.images().serve(address, picture).
class UiEnvironment
{
public:
    explicit UiEnvironment(QUrl backendUrl = {});
    ~UiEnvironment();

    AppEnvironment& env() { return *m_env; }
    ModelContext& context();
    ModelContainer& container() { return *m_container; }
    UserDefaults& defaults() { return *m_defaults; }
    ThemeManager& theme() { return *m_theme; }
    ServedImageCache& images() { return *m_images; }
    BackendClient& backend() { return *m_backend; }
    SyncService& sync() { return *m_sync; }
    // How syncing stands on the store, for every service a test adds over it.
    StoreSyncing& syncing() { return m_syncing; }
    // The sync's domains: none unless the test adds them.
    SyncRegistry& registry() { return *m_registry; }
    // The app-wide notices of this installation.
    AppNotices& notifications() { return *m_notices; }
    NotificationDispatcher& localNotifications() { return *m_localNotifications; }
    // What reached the desktop's notification server.
    RecordingNotificationServer& notificationServer() { return m_notificationServer; }

    // Signs a new account of the local backend in (the environment must have
    // been made for the backend) and answers its id.
    QUuid signInNewAccount();
    // Signs the account that `other` made in here too: the same user's second device.
    QUuid signInAccountOf(const UiEnvironment& other);
    // The address of the account signInNewAccount() made.
    const QString& accountEmail() const { return m_accountEmail; }

    // Every change saved so far counts as sent, as after a sync: a deletion
    // from here on is recorded for the next push.
    void markSent();

    // A new ThemeManager over the same settings, as after a restart; the
    // environment hands out the new one.
    ThemeManager& restartTheme();

    // Signs the installation in as `userId` without asking a server: a session
    // the backend would refuse, for screens that show the signed-in user's rows.
    void signInOffline(const QUuid& userId);

    // Light is the desktop palette of Qt's own style; dark is the palette the
    // program applies when the desktop asks for dark.
    static void useColorScheme(ColorScheme scheme);

    CloudTimeCache& timeCache() { return *m_timeCache; }

    ScriptedPrompter prompter;
    FakeTimerControl timers;
    FakeReminders reminders;
    FakeLauncher appLauncher;
    FakeShortcuts shortcuts;

private:
    QUuid claimed(const QUuid& user);
    void rebuildEnvironment();

    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<ServedImageCache> m_images;
    std::unique_ptr<ThemeManager> m_theme;
    std::shared_ptr<SessionStore> m_sessions;
    std::unique_ptr<BackendClient> m_backend;
    std::unique_ptr<SyncRegistry> m_registry;
    StoreSyncing m_syncing;
    std::unique_ptr<SyncService> m_sync;
    std::unique_ptr<AppNotices> m_notices;
    RecordingNotificationServer m_notificationServer;
    std::unique_ptr<NotificationDispatcher> m_localNotifications;
    std::unique_ptr<CloudTimeCache> m_timeCache;
    std::unique_ptr<AppEnvironment> m_env;
    QString m_accountEmail;
};
