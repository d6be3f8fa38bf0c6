#pragma once

#include <QString>

// The name a holiday's country code is shown as ("GB" and "UK": "United
// Kingdom"); a code the table lacks is shown upper-cased as it is ("NL").
namespace HolidayCountries {

QString displayName(const QString& code);

} // namespace HolidayCountries
