#include "HabitStatus.h"

#include "RawValueMatch.h"

namespace HabitStatuses {

namespace {

constexpr std::array<QStringView, 3> rawValues { u"active", u"paused", u"archived" };

} // namespace

QList<HabitStatus> allCases()
{
    return RawValueMatch::allCases<HabitStatus>(rawValues);
}

QString rawValue(HabitStatus status)
{
    return rawValues[std::size_t(status)].toString();
}

std::optional<HabitStatus> fromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<HabitStatus>(text, rawValues);
}

QJsonValue encode(HabitStatus status)
{
    return rawValue(status);
}

Result<HabitStatus> decode(const QJsonValue& value)
{
    return RawValueMatch::decode<HabitStatus>(value, rawValues, u"a habit status");
}

} // namespace HabitStatuses
