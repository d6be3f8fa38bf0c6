#pragma once

#include "Veyrune/MainWindow/Lists/ItemKind.h"

#include <QMenu>

class AdminModeManager;
class NotificationCenter;
class SidebarSettings;
class SidebarState;
class ThemeManager;

// The main window's gear menu: the settings window, the glow and glass
// switches, the narrow calendar window, the timeline panel, the admin
// settings for administrators and sign-out. Its entries are built anew each
// time it opens.
class SettingsMenu : public QMenu
{
    Q_OBJECT

public:
    SettingsMenu(SidebarState& state, SidebarSettings& settings, ThemeManager& theme, AdminModeManager& admin,
        NotificationCenter& notifications, QWidget* parent = nullptr);

    void rebuild();

Q_SIGNALS:
    void settingsRequested();
    // After the sidebar switched to the calendar: show the calendar by day in
    // a narrow window with the sidebar hidden.
    void listViewRequested();
    void timelineToggleRequested();
    void adminSettingsRequested();

private:
    void enterListView();

    SidebarState& m_state;
    SidebarSettings& m_settings;
    ThemeManager& m_theme;
    AdminModeManager& m_admin;
    NotificationCenter& m_notifications;
};

// The create button's menu: one entry per kind the sidebar shows, and the odyssey.
class CreateMenu : public QMenu
{
    Q_OBJECT

public:
    explicit CreateMenu(SidebarSettings& settings, QWidget* parent = nullptr);

    void rebuild();

Q_SIGNALS:
    // The menu is closed; open that kind's creation sheet.
    void createRequested(ItemKind kind);

private:
    SidebarSettings& m_settings;
};
