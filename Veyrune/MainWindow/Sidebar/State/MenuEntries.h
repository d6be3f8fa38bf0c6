#pragma once

#include "Veyrune/MainWindow/Lists/ItemKind.h"

#include <QList>
#include <QString>

class SidebarSettings;

// One entry of a menu the sidebar builds: its text and symbol, and whether
// it can be chosen. What choosing does is the menu's owner's.
struct MenuEntry
{
    enum class Action {
        create, // a creation sheet for `kind`
        settings,
        glowVisuals,
        liquidGlass,
        listView,
        timelineView,
        adminSettings,
        signOut,
        separator,
    };

    Action action = Action::separator;
    QString title;
    QString symbol;
    ItemKind kind = ItemKind::goal;
    bool enabled = true;
    // Beside the title in smaller, quieter text ("(Off)").
    QString note;
    // A busy indicator before the title.
    bool busy = false;

    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

namespace MenuEntries {

// The main window's create menu: goal, task, habit, event, appointment and
// reminder while the sidebar shows their kind; the odyssey always.
QList<MenuEntry> createMenu(const SidebarSettings& settings);

struct SettingsMenuState
{
    bool glowVisuals = true;
    bool liquidGlass = true;
    bool isActualAdmin = false;
    bool adminModeEnabled = true;
    bool signingOut = false;
};

// The gear menu: settings, the two look switches, list and timeline views,
// the admin settings for administrators, sign-out.
QList<MenuEntry> settingsMenu(const SettingsMenuState& state);

} // namespace MenuEntries
