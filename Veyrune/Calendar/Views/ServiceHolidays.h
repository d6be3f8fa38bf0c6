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

private:
    HolidayPreferencesManager& m_preferences;
    HolidayService m_service;
};
