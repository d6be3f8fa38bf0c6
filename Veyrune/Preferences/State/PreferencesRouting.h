#pragma once

#include "PreferencesTab.h"

#include <QObject>

#include <functional>

class UserDefaults;

// Which tab the preferences window shows: the stored "preferences.selectedTab"
// (Account when it names no tab), the rows of the sidebar, and the main
// window's one-shot request for the Connections tab.
class PreferencesRouting : public QObject
{
    Q_OBJECT

public:
    static inline const QString SelectedTabKey = QStringLiteral("preferences.selectedTab");
    static inline const QString ShowConnectionsKey = QStringLiteral("preferences.shouldShowConnections");

    // Whether a tab has a page that is listed now (its subsystem registered
    // one, and it is meant for this user).
    using Listed = std::function<bool(PreferencesTab)>;

    explicit PreferencesRouting(UserDefaults& defaults, QObject* parent = nullptr);

    PreferencesTab selectedTab() const;
    void setSelectedTab(PreferencesTab tab);

    // The sidebar's rows in declaration order: every listed tab but Account,
    // which the user header stands for.
    static QList<PreferencesTab> visibleTabs(const Listed& listed);
    // The page the detail column shows: the selected tab, or Account when
    // that tab is not listed (Admin Settings for someone who is no administrator).
    PreferencesTab shownTab(const Listed& listed) const;

    // Honours the main window's request once: selects Connections and forgets it.
    void honourConnectionsRequest();

Q_SIGNALS:
    void selectedTabChanged(PreferencesTab tab);

private:
    UserDefaults& m_defaults;
};
