#include "HolidayPreferencesManager.h"

#include "HolidayKeys.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

namespace {

HolidayPreferences stored(const UserDefaults& defaults)
{
    const auto bytes = defaults.data(HolidayPreferencesManager::PreferencesKey);
    if (!bytes)
        return {};
    return HolidayPreferences::fromJson(*bytes).value_or(HolidayPreferences {});
}

} // namespace

HolidayPreferencesManager::HolidayPreferencesManager(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_preferences(stored(defaults))
{ }

void HolidayPreferencesManager::setPreferences(const HolidayPreferences& preferences)
{
    m_preferences = preferences;
    save();
    Q_EMIT preferencesChanged();
}

void HolidayPreferencesManager::setSwitch(bool HolidayPreferences::*field, bool on)
{
    HolidayPreferences changed = m_preferences;
    changed.*field = on;
    setPreferences(changed);
}

void HolidayPreferencesManager::toggleCountry(const QString& code)
{
    HolidayPreferences changed = m_preferences;
    if (!changed.enabledCountries.remove(code))
        changed.enabledCountries.insert(code);
    setPreferences(changed);
}

void HolidayPreferencesManager::hideHoliday(const QString& country, const QString& name)
{
    HolidayPreferences changed = m_preferences;
    changed.hiddenHolidays.insert(HolidayKeys::hidden(country, name));
    setPreferences(changed);
}

void HolidayPreferencesManager::unhideHoliday(const QString& country, const QString& name)
{
    HolidayPreferences changed = m_preferences;
    changed.hiddenHolidays.remove(HolidayKeys::hidden(country, name));
    setPreferences(changed);
}

bool HolidayPreferencesManager::isHidden(const QString& country, const QString& name) const
{
    return m_preferences.hiddenHolidays.contains(HolidayKeys::hidden(country, name));
}

void HolidayPreferencesManager::save() const
{
    m_defaults.set(PreferencesKey, m_preferences.toJson());
}
