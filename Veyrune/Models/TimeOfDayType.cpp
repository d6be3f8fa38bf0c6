#include "TimeOfDayType.h"

#include "RawValueMatch.h"

namespace TimeOfDay {

namespace {

constexpr std::array<QStringView, 7> rawValues { u"early_morning", u"morning", u"afternoon", u"evening",
    u"night", u"late_night", u"custom" };

} // namespace

QList<TimeOfDayType> allCases()
{
    return RawValueMatch::allCases<TimeOfDayType>(rawValues);
}

QString rawValue(TimeOfDayType type)
{
    return rawValues[std::size_t(type)].toString();
}

std::optional<TimeOfDayType> fromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<TimeOfDayType>(text, rawValues);
}

QJsonValue encode(TimeOfDayType type)
{
    return rawValue(type);
}

Result<TimeOfDayType> decode(const QJsonValue& value)
{
    return RawValueMatch::decode<TimeOfDayType>(value, rawValues, u"a time of day");
}

} // namespace TimeOfDay
