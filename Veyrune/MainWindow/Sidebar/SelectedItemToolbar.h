#pragma once

#include "Veyrune/MainWindow/Sidebar/State/ToolbarContent.h"

#include <QToolBar>

class SelectedItemToolbarModel;
class SettingsMenu;

// The main window's toolbar for the selected item: its group of actions
// (notes with their unread badge, files, the work timer with its time, time
// tracking, recording a completion, cancellation, launching, deletion or
// restore) and the gear menu, and the calendar's view-mode picker in the
// middle while the calendar shows; only "Close Notes" while a notes view is open.
class SelectedItemToolbar : public QToolBar
{
    Q_OBJECT

public:
    SelectedItemToolbar(
        SelectedItemToolbarModel& model, SettingsMenu& settingsMenu, QWidget* parent = nullptr);

    // The widget of one action ("toolbar-notes", "toolbar-timer" …), for tests and accessibility tools.
    static QString nameOf(ToolbarAction::Kind kind);
    // The words a screen reader says for the action's button: "Notes", "Time Tracking".
    static QString spokenName(ToolbarAction::Kind kind);

private:
    void rebuild();
    QWidget* buttonFor(const ToolbarAction& action);
    // Day, Week, Month, Year: chosen here, followed by the calendar screen through the window's state.
    QWidget* viewModePicker();
    // The same choice folded into a menu under a calendar symbol, the chosen mode ticked.
    QWidget* viewModeMenu();

    SelectedItemToolbarModel& m_model;
    SettingsMenu& m_settingsMenu;
    ToolbarContent m_shown;
    bool m_built = false;
};
