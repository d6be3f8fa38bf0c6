#pragma once

#include <QDialog>

struct AppEnvironment;
class AdminModeManager;
class BackendClient;
class NotificationCenter;
class Prompter;
class QTabWidget;

// The preferences: the account (who is signed in, and signing out) and,
// while someone is signed in, the connections, the notifications, the timers, the feature
// requests and the support form.
class PreferencesWindow : public QDialog
{
    Q_OBJECT

public:
    // env: the signed-in session's environment, or none while signed out.
    // admin: whether the feature requests show their administrator controls.
    PreferencesWindow(AppEnvironment* env, BackendClient& backend, NotificationCenter& center,
        AdminModeManager& admin, Prompter& prompter, QWidget* parent = nullptr);

    // Brings the tab with that title to the front; an unknown title changes nothing.
    void showTab(const QString& title);

private:
    QTabWidget* m_tabs;
};
