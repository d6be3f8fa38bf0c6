#include "PreferencesTab.h"

#include <array>

namespace {

struct TabFacts
{
    PreferencesTab tab;
    const char* title;
    const char* symbol;
};

constexpr std::array Facts {
    TabFacts { PreferencesTab::Account, "Account", "person.circle.fill" },
    TabFacts { PreferencesTab::Connections, "Connections", "person.2.fill" },
    TabFacts { PreferencesTab::Teams, "Teams", "person.3.fill" },
    TabFacts { PreferencesTab::Ai, "Veyrune AI", "brain.head.profile" },
    TabFacts { PreferencesTab::Scheduling, "Scheduling", "calendar.badge.clock" },
    TabFacts { PreferencesTab::CalendarSync, "Calendar", "arrow.triangle.2.circlepath" },
    TabFacts { PreferencesTab::Appearance, "Appearance", "paintbrush.fill" },
    TabFacts { PreferencesTab::Notifications, "Notifications", "bell.fill" },
    TabFacts { PreferencesTab::Timers, "Timers", "timer" },
    TabFacts { PreferencesTab::Updates, "Updates", "arrow.down.circle" },
    TabFacts { PreferencesTab::AdminSettings, "Admin Settings", "crown.fill" },
    TabFacts { PreferencesTab::Feedback, "Support", "headphones" },
    TabFacts { PreferencesTab::FeatureRequest, "Request a Feature", "lightbulb.fill" },
    TabFacts { PreferencesTab::About, "About", "info.circle" },
};

const TabFacts& factsOf(PreferencesTab tab)
{
    return Facts[std::size_t(tab)];
}

} // namespace

namespace PreferencesTabs {

QList<PreferencesTab> all()
{
    QList<PreferencesTab> tabs;
    for (const TabFacts& facts : Facts)
        tabs.append(facts.tab);
    return tabs;
}

QString title(PreferencesTab tab)
{
    return QString::fromLatin1(factsOf(tab).title);
}

QString symbol(PreferencesTab tab)
{
    return QString::fromLatin1(factsOf(tab).symbol);
}

std::optional<PreferencesTab> fromTitle(const QString& text)
{
    for (const TabFacts& facts : Facts) {
        if (text == QLatin1String(facts.title))
            return facts.tab;
    }
    return std::nullopt;
}

} // namespace PreferencesTabs
