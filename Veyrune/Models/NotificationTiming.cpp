#include "NotificationTiming.h"

#include "RawValueMatch.h"

namespace Timing {

namespace {

constexpr std::array<QStringView, 7> rawValues { u"none", u"at_time", u"10_minutes", u"30_minutes", u"1_hour",
    u"1_day", u"custom" };

} // namespace

QList<NotificationTiming> allCases()
{
    return RawValueMatch::allCases<NotificationTiming>(rawValues);
}

QString rawValue(NotificationTiming timing)
{
    return rawValues[std::size_t(timing)].toString();
}

std::optional<NotificationTiming> fromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<NotificationTiming>(text, rawValues);
}

std::optional<double> fixedLeadTimeSeconds(NotificationTiming timing)
{
    switch (timing) {
    case NotificationTiming::atTime:
        return 0.0;
    case NotificationTiming::tenMinutes:
        return 600.0;
    case NotificationTiming::thirtyMinutes:
        return 1800.0;
    case NotificationTiming::oneHour:
        return 3600.0;
    case NotificationTiming::oneDay:
        return 86400.0;
    case NotificationTiming::none:
    case NotificationTiming::custom:
        break;
    }
    return std::nullopt;
}

QJsonValue encode(NotificationTiming timing)
{
    return rawValue(timing);
}

Result<NotificationTiming> decode(const QJsonValue& value)
{
    return RawValueMatch::decode<NotificationTiming>(value, rawValues, u"a notification timing");
}

} // namespace Timing
