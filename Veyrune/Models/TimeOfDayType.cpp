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

QString label(TimeOfDayType type)
{
    static const std::array<QString, 7> labels { QStringLiteral("Early Morning"), QStringLiteral("Morning"),
        QStringLiteral("Afternoon"), QStringLiteral("Evening"), QStringLiteral("Night"),
        QStringLiteral("Late Night"), QStringLiteral("Custom") };
    return labels[std::size_t(type)];
}

QString hint(TimeOfDayType type)
{
    static const std::array<QString, 7> hints { QStringLiteral("Between 4:00 AM and 6:00 AM"),
        QStringLiteral("Between 6:00 AM and 12:00 PM"), QStringLiteral("Between 12:00 PM and 5:00 PM"),
        QStringLiteral("Between 5:00 PM and 9:00 PM"), QStringLiteral("Between 9:00 PM and 12:00 AM"),
        QStringLiteral("Between 12:00 AM and 4:00 AM"), QStringLiteral("Custom time range") };
    return hints[std::size_t(type)];
}

HourRange hourRange(const std::optional<QString>& rawValue, const std::optional<QDateTime>& customStart,
    const std::optional<QDateTime>& customEnd, const QTimeZone& zone)
{
    static const std::array<HourRange, 6> fixed { HourRange { 4, 6 }, HourRange { 6, 12 },
        HourRange { 12, 17 }, HourRange { 17, 21 }, HourRange { 21, 24 }, HourRange { 0, 4 } };
    const auto type = rawValue ? fromRawValue(*rawValue) : std::nullopt;
    if (!type)
        return {};
    if (*type != TimeOfDayType::custom)
        return fixed[std::size_t(*type)];
    if (!customStart || !customEnd || !customStart->isValid() || !customEnd->isValid())
        return {};
    return { customStart->toTimeZone(zone).time().hour(), customEnd->toTimeZone(zone).time().hour() };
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
