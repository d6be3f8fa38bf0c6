#include "HabitType.h"

#include "RawValueMatch.h"

namespace HabitTypes {

namespace {

constexpr std::array<QStringView, 2> rawValues { u"positive", u"negative" };

} // namespace

QList<HabitType> allCases()
{
    return RawValueMatch::allCases<HabitType>(rawValues);
}

QString rawValue(HabitType type)
{
    return rawValues[std::size_t(type)].toString();
}

std::optional<HabitType> fromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<HabitType>(text, rawValues);
}

QJsonValue encode(HabitType type)
{
    return rawValue(type);
}

Result<HabitType> decode(const QJsonValue& value)
{
    return RawValueMatch::decode<HabitType>(value, rawValues, u"a habit type");
}

} // namespace HabitTypes
