#pragma once

class AppLauncher;
class BackendClient;
class CloudTimeCache;
class ReminderArming;
class ImageCache;
class ModelContext;
class AppNotices;
class NotificationDispatcher;
class Prompter;
class ShortcutRunner;
class SyncService;
class ThemeManager;
class TimerControl;
class UserDefaults;

// What every screen is given when it is made: the services of the running
// program, by reference. A screen takes what it needs from here and never
// reaches for a global instance (UserDefaults::standard()), so a test can
// hand it a throw-away store, settings file, scripted prompter and fake timer. Whoever builds the screens
// owns the services and keeps them alive longer than any screen.
//
// Only declarations here: a screen's state class can take the environment
// without pulling in widgets.
struct AppEnvironment
{
    ModelContext& modelContext;
    SyncService& sync;
    BackendClient& backend;
    UserDefaults& defaults;
    // The app-wide requests and notices (open an item, sign out …).
    AppNotices& notices;
    // The desktop's local notifications and their answers.
    NotificationDispatcher& localNotifications;
    ThemeManager& theme;
    // The downloaded pictures (profile pictures, panel backgrounds).
    ImageCache& images;
    TimerControl& timers;
    Prompter& prompter;
    // Arms an item's reminder after its record changed and withdraws it when
    // the item goes (the notification manager).
    ReminderArming& reminders;
    // The goals' tracked time as the backend holds it.
    CloudTimeCache& timeCache;
    // Opens an item's linked applications and runs its shortcut.
    AppLauncher& appLauncher;
    ShortcutRunner& shortcuts;
};
