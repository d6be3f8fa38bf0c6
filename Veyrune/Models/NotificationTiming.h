#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// How long before an item's scheduled time a reminder fires, stored as its raw string.
enum class NotificationTiming { none, atTime, tenMinutes, thirtyMinutes, oneHour, oneDay, custom };

namespace Timing {

QList<NotificationTiming> allCases();
QString rawValue(NotificationTiming timing);
// Exact, case-sensitive match; any other text gives no case.
std::optional<NotificationTiming> fromRawValue(QStringView text);
// The fixed lead time of a case in seconds; none for `none` and for `custom`,
// whose lead time comes from the record's own parts.
std::optional<double> fixedLeadTimeSeconds(NotificationTiming timing);

QJsonValue encode(NotificationTiming timing);
// A single string that must be one of the raw strings; anything else is corrupted data.
Result<NotificationTiming> decode(const QJsonValue& value);

} // namespace Timing
