#pragma once

#include "AppCommands.h"
#include "GateScreens.h"
#include "MainWindow.h"

#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/DetailScreens.h"
#include "Veyrune/Preferences/PreferencesPage.h"
#include "Veyrune/Preferences/PreferencesWindow.h"
#include "Veyrune/Sync/StoreSyncing.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

struct AppEnvironment;
class AdminModeManager;
class AppNotificationRouter;
class BackendClient;
class CloudTimeCache;
class HolidayPreferencesManager;
class ImageCache;
class ModelContainer;
class AppNotices;
class NotificationDispatcher;
class NotificationManager;
class NotificationServer;
class PomodoroWindows;
class ProgramTimer;
class Prompter;
class RootGate;
class Speaker;
class SyncRegistry;
class SyncService;
class ThemeManager;
class MenuBarPopup;
class MenuBarState;
class TimelinePanel;
class TimelineSettingsManager;
class ModelContext;
class TimerManager;
class ToastPanel;
class TrayIcon;
class UserDefaults;
class VeyruneDaysManager;
class WindowSystem;
class DockReservation;
class SleepWatch;

// The running program: everything that lives as long as the process (the
// store, the notifications, the toasts, the root gate, the tray) and what one
// sign-in adds (its timer and the environment its screens are given). It
// shows the main window, makes it again after it was closed, and takes the
// links the desktop opens. Main thread only.
class VeyruneApp : public QObject
{
    Q_OBJECT

public:
    // What the program runs on; all of it outlives the program object.
    struct Installation
    {
        ModelContainer& store;
        UserDefaults& defaults;
        BackendClient& backend;
        AppNotices& notifications;
        NotificationServer& notificationServer;
        // The voice that speaks delivered reminders while vocal reminders are on.
        Speaker& speaker;
        // The synced domains; the program registers them.
        SyncRegistry& registry;
        Prompter& prompter;
        QString imageCacheFolder;
        // Where the main window may lie; none: the desktop's.
        ScreenArea screenArea = {};
    };

    explicit VeyruneApp(Installation installation, QObject* parent = nullptr);
    ~VeyruneApp() override;

    // Brings the main window forward, making it again when it was closed.
    void showMainWindow();
    // A link the desktop opened, or a second start handed over.
    void handleURL(const QString& link);

    RootGate& gate() const { return *m_gate; }
    MainWindow* mainWindow() const { return m_window; }
    ContentView* contentView() const { return m_content; }
    AppCommands& commands() { return m_commands; }
    ToastPanel& toasts() const { return *m_toasts; }
    TrayIcon& tray() const { return *m_tray; }
    NotificationDispatcher& dispatcher() const { return *m_dispatcher; }
    PomodoroWindows& pomodoro() const;
    // The program's one work timer.
    TimerManager& timer() const;
    // The floating timeline, made at its first use.
    TimelinePanel& timeline();
    // The tray's dropdown at the icon (at the cursor for an empty rectangle);
    // the main window while signed out.
    void openMenuBar(const QRect& icon);
    // A click on the tray icon: the dropdown, or while signed out, when there
    // is none, the tray's own menu ("Show Veyrune", "Quit Veyrune").
    void trayClicked(const QRect& icon);
    MenuBarPopup* menuBarPopup() const { return m_menuBarPopup.get(); }
    // The signed-in session's environment; none while signed out.
    AppEnvironment* environment() const { return m_env.get(); }

private:
    void followServices();
    void configureTimelineSettings(ModelContext& context);
    void forgetSession();
    // Opens the preferences, on the tab with that title when one is named.
    void openPreferences(const QString& tab = {});
    QWidget* makeContentView(QWidget* parent);
    QWidget* makeSignIn(std::function<void()> onSignedIn, QWidget* parent);
    // The title of the window's menu that holds the dropdown's commands, on
    // the screen; empty while the window is not shown.
    QRect commandMenuTitle() const;

    Installation m_installation;
    // How syncing stands on the store, for the gate, the timer and every
    // sync service over it; it outlives them all.
    StoreSyncing m_storeSyncing;
    AppCommands m_commands;
    std::unique_ptr<ImageCache> m_images;
    // The goals' tracked time as the backend holds it, for every sign-in.
    std::unique_ptr<CloudTimeCache> m_timeCache;
    std::unique_ptr<ThemeManager> m_theme;
    std::unique_ptr<NotificationDispatcher> m_dispatcher;
    std::unique_ptr<ToastPanel> m_toasts;
    std::shared_ptr<NotificationManager> m_reminders;
    std::unique_ptr<AppNotificationRouter> m_router;
    std::unique_ptr<RootGate> m_gate;
    std::unique_ptr<SleepWatch> m_sleep;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<ProgramTimer> m_timer;
    std::unique_ptr<AdminModeManager> m_admin;
    // What the sign-in screen is given: no session, so its sync service never syncs.
    std::unique_ptr<SyncService> m_signedOutSync;
    std::unique_ptr<AppEnvironment> m_signedOutEnv;
    // The user's holiday filter, one for every window that shows holidays.
    std::unique_ptr<HolidayPreferencesManager> m_holidayPreferences;
    std::unique_ptr<VeyruneDaysManager> m_specialDays;
    DetailScreens m_screens;
    PreferencesPages m_preferencePages;

    std::unique_ptr<AppEnvironment> m_env;
    std::unique_ptr<WindowSystem> m_windowSystem;
    std::unique_ptr<DockReservation> m_dock;
    std::unique_ptr<TimelinePanel> m_timeline;
    std::unique_ptr<TimelineSettingsManager> m_timelineSettings;
    // One sign-in's dropdown, made with its environment.
    std::unique_ptr<MenuBarState> m_menuBarState;
    std::unique_ptr<MenuBarPopup> m_menuBarPopup;

    QPointer<MainWindow> m_window;
    QPointer<ContentView> m_content;
    QPointer<PreferencesWindow> m_preferences;
};
