#include "ScheduleEntityType.h"

#include "Veyrune/Models/RawValueMatch.h"

namespace ScheduleEntity {

namespace {

constexpr std::array<QStringView, 7> rawValues { u"goal", u"task", u"event", u"appointment", u"habit",
    u"reminder", u"odyssey" };

} // namespace

QList<ScheduleEntityType> allCases()
{
    return RawValueMatch::allCases<ScheduleEntityType>(rawValues);
}

QString rawValue(ScheduleEntityType type)
{
    return rawValues[std::size_t(type)].toString();
}

std::optional<ScheduleEntityType> fromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<ScheduleEntityType>(text, rawValues);
}

QJsonValue encode(ScheduleEntityType type)
{
    return rawValue(type);
}

Result<ScheduleEntityType> decode(const QJsonValue& value)
{
    return RawValueMatch::decode<ScheduleEntityType>(value, rawValues, u"an item kind");
}

} // namespace ScheduleEntity
