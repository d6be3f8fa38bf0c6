#pragma once

#include "DetailSection.h"

class FocusEntryRow;
class ToggleSwitch;
class QLabel;
class QPushButton;
class QToolButton;
class ShortcutLink;
class ThemeManager;

// The shortcuts card: the name of a shortcut that runs with the item, its
// switch, removal, and a test run.
class ShortcutSection : public DetailSection
{
    Q_OBJECT

public:
    ShortcutSection(ShortcutLink& shortcut, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;

private:
    ShortcutLink& m_shortcut;
    QWidget* m_current;
    QLabel* m_name;
    ToggleSwitch* m_enabled;
    QLabel* m_none;
    FocusEntryRow* m_entry;
    QPushButton* m_test;
};
