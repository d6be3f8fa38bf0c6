#pragma once

#include "DetailSection.h"
#include "FocusEntryRow.h"

class FocusAwareButton;
class LaunchApprovals;
class ToggleSwitch;
class QLabel;
class QFrame;
class QSpacerItem;
class QToolButton;
class ShortcutLink;
class ThemeManager;

// The shortcuts card: the name of a shortcut that runs with the item, its
// switch, removal, and a test run (someone else's item's shortcut once the
// local user has allowed it).
class ShortcutSection : public DetailSection
{
    Q_OBJECT

public:
    ShortcutSection(const SectionInfo& info, ShortcutLink& shortcut, LaunchApprovals& approvals,
        ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;
    // The name row's figure where a screen gives it its own.
    void setNameLook(const FocusEntryRow::Look& look);
    // A shared goal's own shortcut: "Test" stands 8 after the name's box rather
    // than inside it behind a rule, and the switch takes the system's highlight
    // rather than the owners' quiet gray.
    void standTestApart();
    void useSystemSwitch();

private:
    ShortcutLink& m_shortcut;
    LaunchApprovals& m_approvals;
    QWidget* m_current;
    QLabel* m_name;
    ToggleSwitch* m_enabled;
    QLabel* m_none;
    FocusEntryRow* m_entry;
    // Stands between the name and "Test" while a name is stored.
    QFrame* m_testRule;
    QSpacerItem* m_testGap = nullptr;
    FocusAwareButton* m_test;
    bool m_testApart = false;
};
