#pragma once

#include <QList>
#include <QString>

// The name a holiday's country code is shown as ("GB" and "UK": "United
// Kingdom"); a code the table lacks is shown upper-cased as it is ("NL").
namespace HolidayCountries {

QString displayName(const QString& code);

// The countries the Calendar tab offers, in its order, the two special days
// first ("VEYRUNE"); some have no holidays of their own yet.
struct Offered
{
    const char* code;
    const char* name;
};
const QList<Offered>& offered();

} // namespace HolidayCountries
