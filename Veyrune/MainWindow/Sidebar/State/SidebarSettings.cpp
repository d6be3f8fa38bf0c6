#include "SidebarSettings.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

SidebarSettings::SidebarSettings(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    connect(&m_defaults, &UserDefaults::changed, this, &SidebarSettings::changed);
}

QString SidebarSettings::showKey(ItemKind kind)
{
    switch (kind) {
    case ItemKind::goal:
        return QStringLiteral("profile.showGoals");
    case ItemKind::task:
        return QStringLiteral("profile.showTasks");
    case ItemKind::habit:
        return QStringLiteral("profile.showHabits");
    case ItemKind::event:
        return QStringLiteral("profile.showEvents");
    case ItemKind::appointment:
        return QStringLiteral("profile.showAppointments");
    case ItemKind::odyssey:
        return QStringLiteral("profile.showOdysseys");
    case ItemKind::reminder:
        return QStringLiteral("profile.showReminders");
    }
    return {};
}

bool SidebarSettings::shows(ItemKind kind) const
{
    return m_defaults.boolean(showKey(kind), true);
}

QSet<ItemKind> SidebarSettings::shownKinds() const
{
    QSet<ItemKind> kinds;
    for (ItemKind kind : ItemKinds::allCases()) {
        if (shows(kind))
            kinds.insert(kind);
    }
    return kinds;
}

bool SidebarSettings::showCalendar() const
{
    return m_defaults.boolean(ShowCalendarKey, true);
}

bool SidebarSettings::liquidGlassEnabled() const
{
    return m_defaults.boolean(LiquidGlassKey, true);
}

void SidebarSettings::setLiquidGlassEnabled(bool enabled)
{
    m_defaults.set(LiquidGlassKey, enabled);
}

bool SidebarSettings::naturalLanguageInputEnabled() const
{
    return m_defaults.boolean(NaturalLanguageKey, true);
}

QString SidebarSettings::defaultDashboard() const
{
    return m_defaults.string(DefaultDashboardKey, QStringLiteral("card"));
}

bool SidebarSettings::isSigningOut() const
{
    return m_defaults.boolean(SigningOutKey, false);
}

bool SidebarSettings::calendarOption(const QString& key) const
{
    const bool displayOption
        = key == u"calendar.spreadHabitOccurrences" || key == u"calendar.habitAvoidConflicts";
    return m_defaults.boolean(key, !displayOption);
}

void SidebarSettings::setCalendarOption(const QString& key, bool on)
{
    m_defaults.set(key, on);
}
