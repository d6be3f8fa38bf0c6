#include "MainWindowSettings.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

MainWindowSettings::MainWindowSettings(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    connect(&m_defaults, &UserDefaults::changed, this, &MainWindowSettings::changed);
}

bool MainWindowSettings::isSigningOut() const
{
    return m_defaults.boolean(QStringLiteral("isSigningOut"), false);
}

bool MainWindowSettings::liquidGlassEnabled() const
{
    return m_defaults.boolean(QStringLiteral("liquidGlassEnabled"), true);
}

void MainWindowSettings::setLiquidGlassEnabled(bool enabled)
{
    m_defaults.set(QStringLiteral("liquidGlassEnabled"), enabled);
}

bool MainWindowSettings::enableNaturalLanguageInput() const
{
    return m_defaults.boolean(QStringLiteral("profile.enableNaturalLanguageInput"), true);
}

bool MainWindowSettings::enableManualInput() const
{
    return m_defaults.boolean(QStringLiteral("profile.enableManualInput"), true);
}

QString MainWindowSettings::theme() const
{
    return m_defaults.string(QStringLiteral("profile.theme"), QStringLiteral("system"));
}

QString MainWindowSettings::showKey(ItemKind kind)
{
    return QStringLiteral("profile.show") + ItemKinds::title(kind) + u's';
}

bool MainWindowSettings::shows(ItemKind kind) const
{
    return m_defaults.boolean(showKey(kind), true);
}

QSet<ItemKind> MainWindowSettings::shownKinds() const
{
    QSet<ItemKind> kinds;
    for (ItemKind kind : ItemKinds::allCases()) {
        if (shows(kind))
            kinds.insert(kind);
    }
    return kinds;
}

bool MainWindowSettings::showCalendar() const
{
    return m_defaults.boolean(QStringLiteral("profile.showCalendar"), true);
}

QString MainWindowSettings::defaultDashboard() const
{
    return m_defaults.string(QStringLiteral("calendar.defaultDashboard"), QStringLiteral("card"));
}

bool MainWindowSettings::calendarOption(const QString& key) const
{
    const bool displayOption
        = key == u"calendar.spreadHabitOccurrences" || key == u"calendar.habitAvoidConflicts";
    return m_defaults.boolean(key, !displayOption);
}

void MainWindowSettings::setCalendarOption(const QString& key, bool on)
{
    m_defaults.set(key, on);
}
