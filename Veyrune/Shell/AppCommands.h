#pragma once

#include <QAction>
#include <QObject>

// The program's commands, shared by the main window's menus and the tray:
// each an action with its standard shortcut, triggered from either place.
class AppCommands : public QObject
{
    Q_OBJECT

public:
    explicit AppCommands(QObject* parent = nullptr);

    QAction newGoal;
    QAction preferences;
    QAction signOut;
    // Updates come from the package manager and other windows move only with
    // the user's opt-in: both open the preferences tab that says so.
    QAction checkForUpdates;
    QAction requestAccessibilityPermission;
    QAction showMainWindow;
    QAction quit;
    // The tray dropdown's own commands, in the window's menu where the desktop has no tray.
    QAction currentItem;
    QAction makeMeProductive;
    // Moves the keyboard into the floating toast on show; enabled while one is.
    QAction goToNotification;
};
