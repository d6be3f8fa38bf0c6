#pragma once

#include "PomodoroWindows.h"
#include "PrompterStartHookApproval.h"

#include "Veyrune/Timers/State/DesktopAppLauncher.h"
#include "Veyrune/Timers/State/StartHooks.h"
#include "Veyrune/Timers/State/TimerManager.h"

class BackendClient;
class ModelContext;
class AppNotices;
class NotificationDispatcher;
class Prompter;
class ThemeManager;
class UserDefaults;

// The program's one work timer with what it reaches outside itself: the
// desktop's notifications, the pomodoro's toast panel and break window,
// linked applications opened through their desktop entries, the shortcuts
// tool, and the local user's say on hooks of shared items. The app shell
// makes it once and hands manager() to the screens as their TimerControl;
// sign-out calls stopAndSave() on it first.
class ProgramTimer
{
public:
    struct Services
    {
        ModelContext& context;
        // The store's syncing, held back while the timer runs.
        SyncBlocks& syncBlocks;
        UserDefaults& defaults;
        AppNotices& center;
        NotificationDispatcher& dispatcher;
        ThemeManager& theme;
        Prompter& prompter;
        // Whose the sessions are: the signed-in user of this client.
        BackendClient& backend;
    };

    explicit ProgramTimer(Services services);

    TimerManager& manager() { return m_manager; }
    PomodoroWindows& windows() { return m_windows; }
    // What opens an item's applications and runs its shortcut, for the
    // screens that do so without the timer.
    AppLauncher& launcher() { return m_launcher; }
    ShortcutRunner& shortcuts() { return m_shortcuts; }

private:
    DesktopAppLauncher m_launcher;
    ProcessShortcutRunner m_shortcuts;
    PrompterStartHookApproval m_approval;
    StartHooks m_hooks;
    PomodoroWindows m_windows;
    TimerManager m_manager;
};
