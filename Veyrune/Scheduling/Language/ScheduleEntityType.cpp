#include "ScheduleEntityType.h"

#include "Veyrune/Models/RawValueMatch.h"

namespace ScheduleEntity {

namespace {

constexpr std::array<QStringView, 7> rawValues { u"goal", u"task", u"event", u"appointment", u"habit",
    u"reminder", u"odyssey" };

} // namespace

QList<ScheduleEntityType> allCases()
{
    return { ScheduleEntityType::goal, ScheduleEntityType::task, ScheduleEntityType::event,
        ScheduleEntityType::appointment, ScheduleEntityType::habit, ScheduleEntityType::reminder,
        ScheduleEntityType::odyssey };
}

QString rawValue(ScheduleEntityType type)
{
    return rawValues[std::size_t(type)].toString();
}

std::optional<ScheduleEntityType> fromRawValue(QStringView text)
{
    const std::optional<int> position = RawValueMatch::position(text, rawValues);
    if (!position)
        return std::nullopt;
    return ScheduleEntityType(*position);
}

QJsonValue encode(ScheduleEntityType type)
{
    return rawValue(type);
}

Result<ScheduleEntityType> decode(const QJsonValue& value)
{
    if (const auto type = value.isString() ? fromRawValue(value.toString()) : std::nullopt)
        return *type;
    return Error { QStringLiteral("Data corrupted: not an item kind: %1")
                       .arg(value.isString() ? value.toString() : QStringLiteral("(not a string)")) };
}

} // namespace ScheduleEntity
