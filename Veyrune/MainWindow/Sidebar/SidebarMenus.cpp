#include "SidebarMenus.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/MainWindow/Sidebar/State/MenuEntries.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarSettings.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarState.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"

#include <QTimer>

namespace {

QAction* addEntry(QMenu& menu, const MenuEntry& entry)
{
    if (entry.action == MenuEntry::Action::separator)
        return menu.addSeparator();
    QString text = entry.title;
    if (!entry.note.isEmpty())
        text += QStringLiteral("  ") + entry.note;
    QAction* action = menu.addAction(Symbols::icon(entry.symbol, menu.palette()), text);
    action->setEnabled(entry.enabled);
    return action;
}

} // namespace

SettingsMenu::SettingsMenu(SidebarState& state, SidebarSettings& settings, ThemeManager& theme,
    AdminModeManager& admin, NotificationCenter& notifications, QWidget* parent)
    : QMenu(parent)
    , m_state(state)
    , m_settings(settings)
    , m_theme(theme)
    , m_admin(admin)
    , m_notifications(notifications)
{
    setObjectName(QStringLiteral("settingsMenu"));
    setTitle(QStringLiteral("Settings"));
    connect(this, &QMenu::aboutToShow, this, &SettingsMenu::rebuild);
    rebuild();
}

void SettingsMenu::rebuild()
{
    clear();
    const MenuEntries::SettingsMenuState shown { m_theme.inFocusEnabled(), m_settings.liquidGlassEnabled(),
        m_admin.isActualAdmin(), m_admin.adminModeEnabled(), m_settings.isSigningOut() };
    for (const MenuEntry& entry : MenuEntries::settingsMenu(shown)) {
        QAction* action = addEntry(*this, entry);
        switch (entry.action) {
        case MenuEntry::Action::settings:
            action->setShortcut(QKeySequence::Preferences);
            connect(action, &QAction::triggered, this, &SettingsMenu::settingsRequested);
            break;
        case MenuEntry::Action::glowVisuals:
            connect(action, &QAction::triggered, this, [this] {
                m_theme.setInFocusEnabled(!m_theme.inFocusEnabled(), ThemeManager::Write::PublishAndStore);
            });
            break;
        case MenuEntry::Action::liquidGlass:
            connect(action, &QAction::triggered, this,
                [this] { m_settings.setLiquidGlassEnabled(!m_settings.liquidGlassEnabled()); });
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
                [this] { m_notifications.post(QStringLiteral("RequestSignOut")); });
            break;
        case MenuEntry::Action::create:
        case MenuEntry::Action::separator:
            break;
        }
    }
}

void SettingsMenu::enterListView()
{
    m_state.clearSelections();
    m_state.setCurrentView(SidebarViewType::calendar);
    // After the sidebar has switched to the calendar.
    QTimer::singleShot(0, this, [this] {
        m_state.setSidebarCollapsed(true);
        Q_EMIT listViewRequested();
    });
}

CreateMenu::CreateMenu(SidebarSettings& settings, QWidget* parent)
    : QMenu(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("createMenu"));
    connect(this, &QMenu::aboutToShow, this, &CreateMenu::rebuild);
    rebuild();
}

void CreateMenu::rebuild()
{
    clear();
    for (const MenuEntry& entry : MenuEntries::createMenu(m_settings)) {
        QAction* action = addEntry(*this, entry);
        const ItemKind kind = entry.kind;
        connect(action, &QAction::triggered, this, [this, kind] {
            close();
            Q_EMIT createRequested(kind);
        });
    }
}
