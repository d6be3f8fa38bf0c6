#pragma once

#include <QList>
#include <QString>

#include <optional>

// How the time chart draws its points, stored by raw value under "profile.defaultChartType".
enum class ChartType { Bar, Line };

namespace ChartTypes {

QList<ChartType> all();
QString rawValue(ChartType type);
QString label(ChartType type);
// Exact, case-sensitive: "Line" is not a type.
std::optional<ChartType> fromRawValue(const QString& raw);

} // namespace ChartTypes
