#include "MainWindowParts.h"

#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/MainWindow/DetailScreens.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarMenus.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"

ContentView::Parts mainWindowParts(
    DetailScreens& screens, AdminModeManager& admin, std::function<void(const QString& tab)> openPreferences)
{
    // A completed goal is shown but takes no input.
    screens.set(DetailScreen::Type::detail, ItemKind::goal,
        [](const DetailScreen& screen, MainWindowState& state, QWidget* parent) -> QWidget* {
            auto* goal = new GoalDetail(state.environment(), screen.itemId(), parent);
            goal->setEnabled(!screen.disabled);
            return goal;
        });
    SidebarFactory sidebar = [&admin, openPreferences](MainWindowState& state, QWidget* parent) {
        auto* made = new Sidebar(state, admin, parent);
        QObject::connect(made, &Sidebar::preferencesRequested, made, openPreferences);
        QObject::connect(&made->settingsMenu(), &SettingsMenu::settingsRequested, made,
            [openPreferences] { openPreferences({}); });
        return made;
    };
    return { std::move(sidebar), &screens };
}
