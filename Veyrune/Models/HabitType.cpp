#include "HabitType.h"

#include "RawValueMatch.h"

namespace HabitTypes {

namespace {

constexpr std::array<QStringView, 2> rawValues { u"positive", u"negative" };

} // namespace

QList<HabitType> allCases()
{
    return { HabitType::positive, HabitType::negative };
}

QString rawValue(HabitType type)
{
    return rawValues[std::size_t(type)].toString();
}

std::optional<HabitType> fromRawValue(QStringView text)
{
    const std::optional<int> position = RawValueMatch::position(text, rawValues);
    if (!position)
        return std::nullopt;
    return HabitType(*position);
}

QJsonValue encode(HabitType type)
{
    return rawValue(type);
}

Result<HabitType> decode(const QJsonValue& value)
{
    if (const auto type = value.isString() ? fromRawValue(value.toString()) : std::nullopt)
        return *type;
    return Error { QStringLiteral("Data corrupted: not a habit type: %1")
                       .arg(value.isString() ? value.toString() : QStringLiteral("(not a string)")) };
}

} // namespace HabitTypes
