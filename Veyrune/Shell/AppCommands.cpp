#include "AppCommands.h"

#include "Veyrune/Theme/CommandKeys.h"

#include <QIcon>

AppCommands::AppCommands(QObject* parent)
    : QObject(parent)
    , newGoal(QIcon::fromTheme(QStringLiteral("document-new")), QStringLiteral("&New Goal…"))
    , preferences(QIcon::fromTheme(QStringLiteral("preferences-system")), QStringLiteral("&Preferences…"))
    , signOut(QIcon::fromTheme(QStringLiteral("system-log-out")), QStringLiteral("Sign &Out"))
    , checkForUpdates(QStringLiteral("Check for &Updates..."))
    , requestAccessibilityPermission(QStringLiteral("Request &Accessibility Permission"))
    , showMainWindow(QStringLiteral("&Show Veyrune"))
    , quit(QIcon::fromTheme(QStringLiteral("application-exit")), QStringLiteral("&Quit Veyrune"))
    , currentItem(QStringLiteral("Current &Item…"))
    , makeMeProductive(QStringLiteral("&Make Me Productive"))
    , goToNotification(QStringLiteral("Go to &Notification"))
{
    currentItem.setObjectName(QStringLiteral("currentItemCommand"));
    makeMeProductive.setObjectName(QStringLiteral("makeMeProductiveCommand"));
    newGoal.setObjectName(QStringLiteral("newGoalCommand"));
    newGoal.setShortcut(QKeySequence::New);
    preferences.setObjectName(QStringLiteral("preferencesCommand"));
    preferences.setShortcut(CommandKeys::preferences());
    preferences.setMenuRole(QAction::PreferencesRole);
    signOut.setObjectName(QStringLiteral("signOutCommand"));
    checkForUpdates.setObjectName(QStringLiteral("checkForUpdatesCommand"));
    requestAccessibilityPermission.setObjectName(QStringLiteral("requestAccessibilityPermissionCommand"));
    showMainWindow.setObjectName(QStringLiteral("showMainWindowCommand"));
    goToNotification.setObjectName(QStringLiteral("goToNotificationCommand"));
    goToNotification.setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    goToNotification.setEnabled(false);
    quit.setObjectName(QStringLiteral("quitCommand"));
    quit.setShortcut(QKeySequence::Quit);
    quit.setMenuRole(QAction::QuitRole);
}
