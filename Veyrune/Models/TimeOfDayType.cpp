#include "TimeOfDayType.h"

#include "RawValueMatch.h"

namespace TimeOfDay {

namespace {

constexpr std::array<QStringView, 7> rawValues { u"early_morning", u"morning", u"afternoon", u"evening",
    u"night", u"late_night", u"custom" };

} // namespace

QList<TimeOfDayType> allCases()
{
    return { TimeOfDayType::earlyMorning, TimeOfDayType::morning, TimeOfDayType::afternoon,
        TimeOfDayType::evening, TimeOfDayType::night, TimeOfDayType::lateNight, TimeOfDayType::custom };
}

QString rawValue(TimeOfDayType type)
{
    return rawValues[std::size_t(type)].toString();
}

std::optional<TimeOfDayType> fromRawValue(QStringView text)
{
    const std::optional<int> position = RawValueMatch::position(text, rawValues);
    if (!position)
        return std::nullopt;
    return TimeOfDayType(*position);
}

QJsonValue encode(TimeOfDayType type)
{
    return rawValue(type);
}

Result<TimeOfDayType> decode(const QJsonValue& value)
{
    if (const auto type = value.isString() ? fromRawValue(value.toString()) : std::nullopt)
        return *type;
    return Error { QStringLiteral("Data corrupted: not a time of day: %1")
                       .arg(value.isString() ? value.toString() : QStringLiteral("(not a string)")) };
}

} // namespace TimeOfDay
