#pragma once

#include "SentenceText.h"
#include <QString>

#include <optional>

// The amount an item aims at: a time ("for 20 minutes") or a count of
// something else ("30 pages"), optionally per day, week, month or hour.
namespace DurationTarget {

struct Reading
{
    std::optional<qint64> value;
    // "minutes", "hours", "days", "weeks", "months", or a free lower-case word ("pages").
    std::optional<QString> unit;
    // "day", "week", "month" or "hour".
    std::optional<QString> per;
};

Reading parseTargetDuration(const SentenceText& lowerCased);

bool isStandardUnit(QStringView unit);
// Minutes one unit of a known custom word takes ("pages": 3), or nothing.
std::optional<qint64> customUnitMinutes(QStringView unit);

} // namespace DurationTarget
