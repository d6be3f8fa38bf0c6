#pragma once

#include <QString>

#include <optional>

// The text of a tracked duration. An item counted in days, weeks, 30-day months
// or a custom unit (hours of it) gets "2 days" or "3 pages"; every other unit,
// and none, gets the clock form "45s", "59m", "2h", "2h 5m".
QString formatDuration(qint64 seconds, const std::optional<QString>& unit = std::nullopt,
    const std::optional<QString>& customUnit = std::nullopt);
