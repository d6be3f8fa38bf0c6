#pragma once

#include <QWidget>

class AdminModeManager;
class QLabel;
class ToggleSwitch;

// The "Admin Settings" tab: whether this administrator sees the
// administrator controls of other screens, or the program as a regular user
// does. One setting, "admin.modeEnabled"; "Done" closes the window it is in.
class AdminPreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit AdminPreferencesView(AdminModeManager& admin, QWidget* parent = nullptr);

private:
    void refresh();

    AdminModeManager& m_admin;
    ToggleSwitch* m_mode;
    QLabel* m_statusSymbol;
    QLabel* m_status;
};
