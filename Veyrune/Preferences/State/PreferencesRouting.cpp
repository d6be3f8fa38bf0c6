#include "PreferencesRouting.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

PreferencesRouting::PreferencesRouting(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{ }

PreferencesTab PreferencesRouting::selectedTab() const
{
    return PreferencesTabs::fromTitle(m_defaults.string(SelectedTabKey, QString()))
        .value_or(PreferencesTab::Account);
}

void PreferencesRouting::setSelectedTab(PreferencesTab tab)
{
    m_defaults.set(SelectedTabKey, PreferencesTabs::title(tab));
    Q_EMIT selectedTabChanged(tab);
}

QList<PreferencesTab> PreferencesRouting::visibleTabs(const Listed& listed)
{
    QList<PreferencesTab> tabs;
    for (const PreferencesTab tab : PreferencesTabs::all()) {
        if (tab != PreferencesTab::Account && listed(tab))
            tabs.append(tab);
    }
    return tabs;
}

PreferencesTab PreferencesRouting::shownTab(const Listed& listed) const
{
    const PreferencesTab tab = selectedTab();
    return listed(tab) ? tab : PreferencesTab::Account;
}

void PreferencesRouting::honourConnectionsRequest()
{
    if (!m_defaults.boolean(ShowConnectionsKey, false))
        return;
    setSelectedTab(PreferencesTab::Connections);
    m_defaults.remove(ShowConnectionsKey);
}
