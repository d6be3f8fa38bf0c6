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

const QList<HolidayCountries::Offered>& HolidayCountries::offered()
{
    static const QList<Offered> countries {
        { "VEYRUNE", "Veyrune Days (Spring Equinox)" },
        { "US", "United States" },
        { "CA", "Canada" },
        { "MX", "Mexico" },
        { "GB", "United Kingdom" },
        { "FR", "France" },
        { "DE", "Germany" },
        { "IT", "Italy" },
        { "ES", "Spain" },
        { "NL", "Netherlands" },
        { "BE", "Belgium" },
        { "CH", "Switzerland" },
        { "AT", "Austria" },
        { "SE", "Sweden" },
        { "NO", "Norway" },
        { "DK", "Denmark" },
        { "FI", "Finland" },
        { "IE", "Ireland" },
        { "PL", "Poland" },
        { "PT", "Portugal" },
        { "GR", "Greece" },
        { "AU", "Australia" },
        { "NZ", "New Zealand" },
        { "JP", "Japan" },
        { "CN", "China" },
        { "IN", "India" },
        { "KR", "South Korea" },
        { "SG", "Singapore" },
        { "HK", "Hong Kong" },
        { "IL", "Israel" },
        { "AE", "United Arab Emirates" },
        { "SA", "Saudi Arabia" },
        { "BR", "Brazil" },
        { "AR", "Argentina" },
        { "CL", "Chile" },
        { "CO", "Colombia" },
        { "ZA", "South Africa" },
        { "EG", "Egypt" },
        { "NG", "Nigeria" },
    };
    return countries;
}
