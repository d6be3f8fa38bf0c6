#pragma once

#include "Support/RecordingSpeaker.h"
#include "Support/ScriptedPrompter.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationServer.h"
#include "Veyrune/Shell/VeyruneApp.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

class BackendClient;
class ModelContainer;
class SessionStore;

// A desktop without a notification server: nothing is shown, nothing answers.
class SilentNotificationServer : public NotificationServer
{
public:
    void notify(const DesktopNotification&, Shown shown) override { shown(std::nullopt); }
    void close(uint) override { }
};

// One installation of the whole program, as a user's computer has it: its own
// store and settings, a backend client over `sessions` (a second installation
// over the same sessions is the program started again), and the program
// itself once started.
class ShellInstallation
{
public:
    // backendUrl: empty for nowhere. server: none for a silent desktop.
    ShellInstallation(
        QUrl backendUrl, std::shared_ptr<SessionStore> sessions, NotificationServer* server = nullptr);
    ~ShellInstallation();

    // Restores the stored session, makes the program and shows its window.
    VeyruneApp& start();
    void stop();
    // A session for `userId` without a server, as after a sign-in.
    void signInOffline(const QUuid& userId);
    // The free part of the screen the window opens on, the only screen
    // there is; a desktop of 1920 by 1080 unless set. None: the screens of
    // the display the test runs on.
    void setScreenArea(std::optional<QRect> available) { m_screenArea = available; }

    VeyruneApp& program() { return *m_program; }
    ModelContext& context();
    QString storePath() const;
    QString imageCacheFolder() const { return m_dir.filePath(QStringLiteral("images")); }
    UserDefaults& defaults() { return *m_defaults; }
    BackendClient& backend() { return *m_backend; }
    AppNotices& center() { return m_center; }
    QWidget* gateScreen() const;
    // The object name of the gate's screen: "authView" signed out, "contentView" signed in.
    QString screenName() const;
    bool waitForScreen(const QString& name);
    // Types the account into the sign-in screen and presses Return, as a
    // user signs in; true once the main window's content is on show.
    bool signInThroughTheWindow(const QString& email, const QString& password);
    // The same up to pressing Return, without waiting for what follows;
    // false when the window does not ask to sign in.
    bool submitSignIn(const QString& email, const QString& password);

    ScriptedPrompter prompter;
    RecordingSpeaker speaker;

private:
    QTemporaryDir m_dir;
    std::shared_ptr<SessionStore> m_sessions;
    std::unique_ptr<ModelContainer> m_store;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<BackendClient> m_backend;
    AppNotices m_center;
    SyncRegistry m_registry;
    SilentNotificationServer m_silent;
    NotificationServer* m_server;
    std::unique_ptr<VeyruneApp> m_program;
    std::optional<QRect> m_screenArea = QRect(0, 0, 1920, 1080);
};
