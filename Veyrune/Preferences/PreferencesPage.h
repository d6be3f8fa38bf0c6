#pragma once

#include "Veyrune/Preferences/State/PreferencesTab.h"

#include <functional>
#include <map>

struct AppEnvironment;
class QWidget;

// What decides whether a page is listed for the signed-in user.
struct PreferencesContext
{
    bool isAdmin = false;
};

// One tab of the preferences window, registered by the subsystem that owns
// its page: the page is made afresh each time it is shown.
struct PreferencesPage
{
    PreferencesTab tab = PreferencesTab::Account;
    std::function<QWidget*(AppEnvironment& env, QWidget* parent)> create;
    std::function<bool(const PreferencesContext& context)> listed
        = [](const PreferencesContext&) { return true; };

    QString title() const { return PreferencesTabs::title(tab); }
    QString symbol() const { return PreferencesTabs::symbol(tab); }
};

// The pages the preferences window can show, one per tab; the shell
// registers them. A tab without a page has no row.
class PreferencesPages
{
public:
    // Replaces the tab's page when there was one.
    void set(PreferencesPage page) { m_pages.insert_or_assign(page.tab, std::move(page)); }
    const PreferencesPage* find(PreferencesTab tab) const
    {
        const auto found = m_pages.find(tab);
        return found == m_pages.end() ? nullptr : &found->second;
    }
    bool listed(PreferencesTab tab, const PreferencesContext& context) const
    {
        const PreferencesPage* page = find(tab);
        return page && page->listed(context);
    }

private:
    std::map<PreferencesTab, PreferencesPage> m_pages;
};
