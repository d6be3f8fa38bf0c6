#include "HolidayCountries.h"

#include <QHash>

namespace HolidayCountries {

QString displayName(const QString& code)
{
    static const QHash<QString, QString> names {
        { QStringLiteral("VEYRUNE"), QStringLiteral("Veyrune") },
        { QStringLiteral("US"), QStringLiteral("United States") },
        { QStringLiteral("GB"), QStringLiteral("United Kingdom") },
        { QStringLiteral("UK"), QStringLiteral("United Kingdom") },
        { QStringLiteral("CA"), QStringLiteral("Canada") },
        { QStringLiteral("AU"), QStringLiteral("Australia") },
        { QStringLiteral("NZ"), QStringLiteral("New Zealand") },
        { QStringLiteral("FR"), QStringLiteral("France") },
        { QStringLiteral("DE"), QStringLiteral("Germany") },
        { QStringLiteral("IT"), QStringLiteral("Italy") },
        { QStringLiteral("ES"), QStringLiteral("Spain") },
        { QStringLiteral("JP"), QStringLiteral("Japan") },
        { QStringLiteral("CN"), QStringLiteral("China") },
        { QStringLiteral("IN"), QStringLiteral("India") },
        { QStringLiteral("MX"), QStringLiteral("Mexico") },
        { QStringLiteral("BR"), QStringLiteral("Brazil") },
    };
    const QString upper = code.toUpper();
    return names.value(upper, upper);
}

} // namespace HolidayCountries
