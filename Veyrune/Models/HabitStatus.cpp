#include "HabitStatus.h"

#include "RawValueMatch.h"

namespace HabitStatuses {

namespace {

constexpr std::array<QStringView, 3> rawValues { u"active", u"paused", u"archived" };

} // namespace

QList<HabitStatus> allCases()
{
    return { HabitStatus::active, HabitStatus::paused, HabitStatus::archived };
}

QString rawValue(HabitStatus status)
{
    return rawValues[std::size_t(status)].toString();
}

std::optional<HabitStatus> fromRawValue(QStringView text)
{
    const std::optional<int> position = RawValueMatch::position(text, rawValues);
    if (!position)
        return std::nullopt;
    return HabitStatus(*position);
}

QJsonValue encode(HabitStatus status)
{
    return rawValue(status);
}

Result<HabitStatus> decode(const QJsonValue& value)
{
    if (const auto status = value.isString() ? fromRawValue(value.toString()) : std::nullopt)
        return *status;
    return Error { QStringLiteral("Data corrupted: not a habit status: %1")
                       .arg(value.isString() ? value.toString() : QStringLiteral("(not a string)")) };
}

} // namespace HabitStatuses
