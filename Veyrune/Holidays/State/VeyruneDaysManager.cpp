#include "VeyruneDaysManager.h"

#include "HolidayPreferencesManager.h"
#include "HolidayTables.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

VeyruneDaysManager::VeyruneDaysManager(
    HolidayPreferencesManager& preferences, UserDefaults& defaults, QObject* parent)
    : SpecialDays(parent)
    , m_preferences(preferences)
    , m_defaults(defaults)
{
    checkForSpecialDay();
}

const QString& VeyruneDaysManager::keyOf(Day day)
{
    return day == Day::Reflection ? ReflectionShownKey : GratitudeShownKey;
}

void VeyruneDaysManager::checkForSpecialDay()
{
    if (!m_preferences.preferences().enabledCountries.contains(HolidayTables::SpecialDaysCode))
        return hide();
    const QDate today = Clock::now().toLocalTime().date();
    if (today.month() != 3 || (today.day() != 20 && today.day() != 21))
        return hide();
    const Day day = today.day() == 20 ? Day::Reflection : Day::Gratitude;
    if (m_defaults.integer(keyOf(day)) == today.year())
        return hide();
    if (m_shouldShowModal && m_currentDay == day)
        return;
    m_currentDay = day;
    m_shownYear = today.year();
    m_shouldShowModal = true;
    Q_EMIT changed();
}

void VeyruneDaysManager::dismiss()
{
    if (m_currentDay)
        m_defaults.set(keyOf(*m_currentDay), QVariant::fromValue<qint64>(m_shownYear));
    const bool wasShown = m_shouldShowModal || m_currentDay;
    m_shouldShowModal = false;
    m_currentDay.reset();
    if (wasShown)
        Q_EMIT changed();
}

void VeyruneDaysManager::hide()
{
    if (!m_shouldShowModal)
        return;
    m_shouldShowModal = false;
    Q_EMIT changed();
}
