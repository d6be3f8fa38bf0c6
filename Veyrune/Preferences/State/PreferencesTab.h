#pragma once

#include <QList>
#include <QString>

#include <optional>

// The tabs of the preferences window in the order of its sidebar. A tab's
// title is also what "preferences.selectedTab" stores, so the titles never
// change; one made from text matches exactly (case and spaces count).
enum class PreferencesTab {
    Account,
    Connections,
    Teams,
    Ai,
    Scheduling,
    CalendarSync,
    Appearance,
    Notifications,
    Timers,
    Updates,
    AdminSettings,
    Feedback,
    FeatureRequest,
    About,
};

namespace PreferencesTabs {

QList<PreferencesTab> all();
QString title(PreferencesTab tab);
// The program's symbol name shown beside the title.
QString symbol(PreferencesTab tab);
std::optional<PreferencesTab> fromTitle(const QString& title);

} // namespace PreferencesTabs
