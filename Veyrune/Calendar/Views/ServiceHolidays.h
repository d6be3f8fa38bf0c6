#pragma once

#include "Veyrune/Calendar/State/HolidaySource.h"
#include "Veyrune/Holidays/State/HolidayService.h"

class HolidayPreferencesManager;

// The holidays the user's holiday preferences choose, from the holiday service.
class ServiceHolidays final : public HolidaySource
{
public:
    explicit ServiceHolidays(HolidayPreferencesManager& preferences, QObject* parent = nullptr);

    QList<CalendarEventItem> holidaysOn(QDate day) override;
    // The holiday with that id on that day, with its texts, for its detail sheet.
    std::optional<EnrichedHoliday> find(const QUuid& id, QDate day);

private:
    HolidayPreferencesManager& m_preferences;
    HolidayService m_service;
};
