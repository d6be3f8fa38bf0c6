#pragma once

#include <QList>
#include <QString>

#include <optional>

// One entry of a menu the sidebar builds: its text and symbol, and whether
// it can be chosen. What choosing does is the menu's owner's.
struct MenuEntry
{
    enum class Action {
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
    bool enabled = true;
    // Beside the title in smaller, quieter text ("(Off)").
    QString note;
    // A busy indicator before the title.
    bool busy = false;
    // A switch's state (the look switches), shown as a check beside it; none
    // for an entry that only acts.
    std::optional<bool> switchedOn;

    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

namespace MenuEntries {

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
