#include "MainWindowParts.h"

#include "Veyrune/MainWindow/DetailScreens.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarMenus.h"

ContentView::Parts mainWindowParts(
    DetailScreens& screens, AdminModeManager& admin, std::function<void(const QString& tab)> openPreferences)
{
    // No item screen of its own has arrived yet: the detail column shows its
    // plain screens.
    SidebarFactory sidebar = [&admin, openPreferences](MainWindowState& state, QWidget* parent) {
        auto* made = new Sidebar(state, admin, parent);
        QObject::connect(made, &Sidebar::preferencesRequested, made, openPreferences);
        QObject::connect(&made->settingsMenu(), &SettingsMenu::settingsRequested, made,
            [openPreferences] { openPreferences({}); });
        return made;
    };
    return { std::move(sidebar), &screens };
}
