#include "SidebarMenus.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/MainWindow/Sidebar/State/MenuEntries.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/CommandKeys.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"

#include <QTimer>
#include <QWidgetAction>

namespace {

QAction* addEntry(QMenu& menu, const MenuEntry& entry)
{
    if (entry.action == MenuEntry::Action::separator)
        return menu.addSeparator();
    if (entry.busy) {
        QAction* busy = BusyBar::menuEntry(menu, entry.symbol, entry.title);
        menu.addAction(busy);
        return busy;
    }
    QString text = entry.title;
    if (!entry.note.isEmpty())
        text += QStringLiteral("  ") + entry.note;
    QAction* action = menu.addAction(Symbols::icon(entry.symbol, menu.palette()), text);
    action->setEnabled(entry.enabled);
    if (entry.switchedOn) {
        action->setCheckable(true);
        action->setChecked(*entry.switchedOn);
    }
    return action;
}

} // namespace

SettingsMenu::SettingsMenu(MainWindowState& state, AdminModeManager& admin, QWidget* parent)
    : QMenu(parent)
    , m_state(state)
    , m_theme(state.environment().theme)
    , m_admin(admin)
{
    setObjectName(QStringLiteral("settingsMenu"));
    setTitle(QStringLiteral("Settings"));
    connect(this, &QMenu::aboutToShow, this, &SettingsMenu::rebuild);
    rebuild();
}

void SettingsMenu::rebuild()
{
    clear();
    const MainWindowSettings& settings = m_state.settings();
    const MenuEntries::SettingsMenuState shown { m_theme.inFocusEnabled(), settings.liquidGlassEnabled(),
        m_admin.isActualAdmin(), m_admin.adminModeEnabled(), settings.isSigningOut() };
    for (const MenuEntry& entry : MenuEntries::settingsMenu(shown)) {
        QAction* action = addEntry(*this, entry);
        switch (entry.action) {
        case MenuEntry::Action::settings:
            action->setShortcut(CommandKeys::preferences());
            connect(action, &QAction::triggered, this, &SettingsMenu::settingsRequested);
            break;
        case MenuEntry::Action::glowVisuals:
            connect(action, &QAction::triggered, this, [this] {
                m_theme.setInFocusEnabled(!m_theme.inFocusEnabled(), ThemeManager::Write::PublishAndStore);
            });
            break;
        case MenuEntry::Action::liquidGlass:
            connect(action, &QAction::triggered, this, [this] {
                m_state.settings().setLiquidGlassEnabled(!m_state.settings().liquidGlassEnabled());
            });
            break;
        case MenuEntry::Action::listView:
            connect(action, &QAction::triggered, this, &SettingsMenu::enterListView);
            break;
        case MenuEntry::Action::timelineView:
            connect(action, &QAction::triggered, this, &SettingsMenu::timelineToggleRequested);
            break;
        case MenuEntry::Action::adminSettings:
            connect(action, &QAction::triggered, this, &SettingsMenu::adminSettingsRequested);
            break;
        case MenuEntry::Action::signOut:
            connect(action, &QAction::triggered, this,
                [this] { Q_EMIT m_state.environment().notices.signOutRequested(); });
            break;
        case MenuEntry::Action::separator:
            break;
        }
    }
}

void SettingsMenu::enterListView()
{
    for (ItemKind kind : ItemKinds::allCases())
        m_state.select(kind, std::nullopt);
    m_state.setCurrentSidebarView(SidebarViewType::calendar);
    // After the sidebar has switched to the calendar: the calendar by day in a
    // narrow window, the sidebar hidden.
    QTimer::singleShot(0, this, [this] {
        m_state.calendarFilters().setViewMode(CalendarViewMode::day);
        m_state.setColumnVisibility(MainWindowState::ColumnVisibility::detailOnly);
        if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
            window->resize(ListViewWindowWidth, window->height());
    });
}
