#include "MenuEntries.h"

namespace MenuEntries {

namespace {

MenuEntry entry(MenuEntry::Action action, const QString& title, const QString& symbol)
{
    MenuEntry made;
    made.action = action;
    made.title = title;
    made.symbol = symbol;
    return made;
}

MenuEntry separator()
{
    return {};
}

MenuEntry switchEntry(MenuEntry::Action action, const QString& title, bool on, const QString& onSymbol,
    const QString& offSymbol)
{
    MenuEntry made = entry(action, title, on ? onSymbol : offSymbol);
    made.switchedOn = on;
    return made;
}

} // namespace

QList<MenuEntry> settingsMenu(const SettingsMenuState& state)
{
    using A = MenuEntry::Action;
    QList<MenuEntry> entries { entry(A::settings, QStringLiteral("Settings"), QStringLiteral("gear")),
        switchEntry(A::glowVisuals, QStringLiteral("Glow Visuals"), state.glowVisuals,
            QStringLiteral("sparkles"), QStringLiteral("sparkles.slash")),
        switchEntry(A::liquidGlass, QStringLiteral("Liquid Glass"), state.liquidGlass,
            QStringLiteral("drop.fill"), QStringLiteral("drop")),
        separator(), entry(A::listView, QStringLiteral("List View"), QStringLiteral("list.bullet")),
        entry(A::timelineView, QStringLiteral("Timeline View"), QStringLiteral("timeline.selection")) };
    if (state.isActualAdmin) {
        entries.append(separator());
        MenuEntry admin = entry(A::adminSettings, QStringLiteral("Admin Settings"),
            state.adminModeEnabled ? QStringLiteral("crown.fill") : QStringLiteral("crown"));
        if (!state.adminModeEnabled)
            admin.note = QStringLiteral("(Off)");
        entries.append(admin);
    }
    entries.append(separator());
    MenuEntry signOut
        = entry(A::signOut, state.signingOut ? QStringLiteral("Signing Out...") : QStringLiteral("Sign Out"),
            QStringLiteral("rectangle.portrait.and.arrow.right"));
    signOut.enabled = !state.signingOut;
    signOut.busy = state.signingOut;
    entries.append(signOut);
    return entries;
}

} // namespace MenuEntries
