#include "PreferencesParts.h"

#include "Veyrune/Account/ConnectionsPreferencesView.h"
#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Feedback/FeatureRequestView.h"
#include "Veyrune/Feedback/FeedbackPreferencesView.h"
#include "Veyrune/Notifications/NotificationsPreferencesView.h"
#include "Veyrune/Preferences/AboutPreferencesView.h"
#include "Veyrune/Preferences/AccountPreferencesView.h"
#include "Veyrune/Preferences/AdminPreferencesView.h"
#include "Veyrune/Preferences/Appearance/AppearancePreferencesView.h"
#include "Veyrune/Preferences/CalendarSyncPreferencesView.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/UpdatePreferencesView.h"
#include "Veyrune/Preferences/VeyruneAIPreferencesView.h"
#include "Veyrune/Scheduling/Preferences/SchedulingPreferencesView.h"
#include "Veyrune/Teams/TeamsPreferencesView.h"
#include "Veyrune/Timers/TimersPreferencesView.h"

namespace {

// A page made from the environment alone.
template <typename View>
PreferencesPage pageOf(PreferencesTab tab)
{
    return { tab, [](AppEnvironment& env, QWidget* parent) -> QWidget* { return new View(env, parent); } };
}

// A page that needs nothing.
template <typename View>
PreferencesPage plainPage(PreferencesTab tab)
{
    return { tab, [](AppEnvironment&, QWidget* parent) -> QWidget* { return new View(parent); } };
}

} // namespace

PreferencesPages preferencesPages(AdminModeManager& admin, HolidayPreferencesManager& holidays)
{
    PreferencesPages pages;
    pages.set(pageOf<AccountPreferencesView>(PreferencesTab::Account));
    pages.set(pageOf<ConnectionsPreferencesView>(PreferencesTab::Connections));
    pages.set(pageOf<TeamsPreferencesView>(PreferencesTab::Teams));
    pages.set(plainPage<VeyruneAIPreferencesView>(PreferencesTab::Ai));
    pages.set(pageOf<SchedulingPreferencesView>(PreferencesTab::Scheduling));
    pages.set({ PreferencesTab::CalendarSync, [&holidays](AppEnvironment& env, QWidget* parent) -> QWidget* {
                   return new CalendarSyncPreferencesView(
                       env, holidays, CalendarPermissionManager::shared(), parent);
               } });
    pages.set(pageOf<AppearancePreferencesView>(PreferencesTab::Appearance));
    pages.set(pageOf<NotificationsPreferencesView>(PreferencesTab::Notifications));
    pages.set(pageOf<TimersPreferencesView>(PreferencesTab::Timers));
    pages.set(plainPage<UpdatePreferencesView>(PreferencesTab::Updates));
    pages.set({ PreferencesTab::AdminSettings,
        [&admin](
            AppEnvironment&, QWidget* parent) -> QWidget* { return new AdminPreferencesView(admin, parent); },
        [](const PreferencesContext& context) { return context.isAdmin; } });
    pages.set(pageOf<FeedbackPreferencesView>(PreferencesTab::Feedback));
    pages.set({ PreferencesTab::FeatureRequest, [&admin](AppEnvironment& env, QWidget* parent) -> QWidget* {
                   return new FeatureRequestView(env, admin, parent);
               } });
    pages.set(plainPage<AboutPreferencesView>(PreferencesTab::About));
    return pages;
}
