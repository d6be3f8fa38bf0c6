#include "DurationUnit.h"

#include "RawValueMatch.h"

namespace Duration {

namespace {

constexpr std::array<QStringView, 6> unitRawValues { u"minutes", u"hours", u"days", u"weeks", u"months",
    u"custom" };

} // namespace

QList<DurationUnit> allUnits()
{
    return RawValueMatch::allCases<DurationUnit>(unitRawValues);
}

QString rawValue(DurationUnit unit)
{
    return unitRawValues[std::size_t(unit)].toString();
}

std::optional<DurationUnit> unitFromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<DurationUnit>(text, unitRawValues);
}

QString label(DurationUnit unit, qint64 count)
{
    const QString plural = rawValue(unit);
    if (unit == DurationUnit::custom || count != 1)
        return plural;
    return plural.chopped(1);
}

} // namespace Duration
