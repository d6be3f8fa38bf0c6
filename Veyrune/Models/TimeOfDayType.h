#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// The preferred time of day of a schedulable item, stored as its raw string.
enum class TimeOfDayType { earlyMorning, morning, afternoon, evening, night, lateNight, custom };

namespace TimeOfDay {

QList<TimeOfDayType> allCases();
QString rawValue(TimeOfDayType type);
// Exact, case-sensitive match; any other text gives no case.
std::optional<TimeOfDayType> fromRawValue(QStringView text);

// "Early Morning" … "Late Night", "Custom".
QString label(TimeOfDayType type);
// The window in words: "Between 4:00 AM and 6:00 AM" …; "Custom time range" for custom.
QString hint(TimeOfDayType type);

// The start and end hour of a stored time of day, compared exactly: early
// morning 4–6, morning 6–12, afternoon 12–17, evening 17–21, night 21–24, late
// night 0–4; custom the hours of its two clock times (9–17 while either is
// missing); any other text 9–17. A custom window across midnight ends before
// it starts.
struct HourRange
{
    int start = 9;
    int end = 17;
    friend bool operator==(const HourRange&, const HourRange&) = default;
};
HourRange hourRange(const std::optional<QString>& rawValue, const std::optional<QDateTime>& customStart,
    const std::optional<QDateTime>& customEnd, const QTimeZone& zone = QTimeZone::systemTimeZone());

QJsonValue encode(TimeOfDayType type);
// A single string that must be one of the raw strings; anything else is corrupted data.
Result<TimeOfDayType> decode(const QJsonValue& value);

} // namespace TimeOfDay
