#pragma once

#include <QMenu>

class AdminModeManager;
class MainWindowState;
class ThemeManager;

// The main window's gear menu: the settings window, the glow and glass
// switches, the narrow calendar window, the timeline panel, the admin
// settings for administrators and sign-out. Its entries are built anew each
// time it opens.
class SettingsMenu : public QMenu
{
    Q_OBJECT

public:
    SettingsMenu(MainWindowState& state, AdminModeManager& admin, QWidget* parent = nullptr);

    void rebuild();

    // The width of the window the list view narrows to.
    static constexpr int ListViewWindowWidth = 310;

Q_SIGNALS:
    void settingsRequested();
    void timelineToggleRequested();
    void adminSettingsRequested();

private:
    void enterListView();

    MainWindowState& m_state;
    ThemeManager& m_theme;
    AdminModeManager& m_admin;
};
