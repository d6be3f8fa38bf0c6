#include "ServiceHolidays.h"

#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

ServiceHolidays::ServiceHolidays(HolidayPreferencesManager& preferences, QObject* parent)
    : HolidaySource(parent)
    , m_preferences(preferences)
{
    connect(&preferences, &HolidayPreferencesManager::preferencesChanged, this, &HolidaySource::changed);
}

QList<CalendarEventItem> ServiceHolidays::holidaysOn(QDate day)
{
    const QDateTime midnight = LocalCalendar::startOfDay(day);
    QList<CalendarEventItem> items;
    for (const EnrichedHoliday& found : m_service.holidaysForDate(midnight, m_preferences.preferences()))
        if (!found.isHidden)
            items.append(CalendarEventItem::holiday(
                { found.id(), found.holiday.name, midnight, found.holiday.country, found.holiday.type }));
    return items;
}

std::optional<EnrichedHoliday> ServiceHolidays::find(const QUuid& id, QDate day)
{
    for (const EnrichedHoliday& found :
        m_service.holidaysForDate(LocalCalendar::startOfDay(day), m_preferences.preferences())) {
        if (found.id() == id)
            return found;
    }
    return std::nullopt;
}
