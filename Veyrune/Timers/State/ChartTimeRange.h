#pragma once

#include <QList>
#include <QString>

#include <optional>

// The span the time chart covers, stored by raw value under
// "profile.defaultChartTimeRange".
enum class ChartTimeRange { Week, Month, Quarter, Year };

namespace ChartTimeRanges {

QList<ChartTimeRange> all();
QString rawValue(ChartTimeRange range);
QString label(ChartTimeRange range);
// Exact, case-sensitive: "Week" is not a range.
std::optional<ChartTimeRange> fromRawValue(const QString& raw);

} // namespace ChartTimeRanges
