#pragma once

#include "Holiday.h"

#include <QList>

// A country's holidays of one year, made from the tables (HolidayTables).
// Stateless; every record gets a fresh random id.
namespace HolidayGenerator {

// The code in any letter case ("uk" is "GB"); an unknown code gives nothing.
QList<Holiday> generateHolidays(const QString& countryCode, qint64 year);

} // namespace HolidayGenerator
