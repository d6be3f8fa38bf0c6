#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The preferred time of day of a schedulable item, stored as its raw string.
enum class TimeOfDayType { earlyMorning, morning, afternoon, evening, night, lateNight, custom };

namespace TimeOfDay {

QList<TimeOfDayType> allCases();
QString rawValue(TimeOfDayType type);
// Exact, case-sensitive match; any other text gives no case.
std::optional<TimeOfDayType> fromRawValue(QStringView text);

QJsonValue encode(TimeOfDayType type);
// A single string that must be one of the raw strings; anything else is corrupted data.
Result<TimeOfDayType> decode(const QJsonValue& value);

} // namespace TimeOfDay
