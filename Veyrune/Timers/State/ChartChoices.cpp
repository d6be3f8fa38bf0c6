#include "ChartTimeRange.h"
#include "ChartType.h"

#include <array>
#include <utility>

namespace {

template <typename Enum, std::size_t N>
using Table = std::array<std::pair<Enum, std::pair<const char*, const char*>>, N>;

constexpr Table<ChartTimeRange, 4> ranges { {
    { ChartTimeRange::Week, { "week", "Week" } },
    { ChartTimeRange::Month, { "month", "Month" } },
    { ChartTimeRange::Quarter, { "quarter", "Quarter" } },
    { ChartTimeRange::Year, { "year", "Year" } },
} };

constexpr Table<ChartType, 2> types { {
    { ChartType::Bar, { "bar", "Bar" } },
    { ChartType::Line, { "line", "Line" } },
} };

template <typename Enum, std::size_t N>
QList<Enum> allOf(const Table<Enum, N>& table)
{
    QList<Enum> values;
    for (const auto& row : table)
        values.append(row.first);
    return values;
}

template <typename Enum, std::size_t N>
const std::pair<const char*, const char*>& texts(const Table<Enum, N>& table, Enum value)
{
    for (const auto& row : table) {
        if (row.first == value)
            return row.second;
    }
    return table.front().second;
}

template <typename Enum, std::size_t N>
std::optional<Enum> parse(const Table<Enum, N>& table, const QString& raw)
{
    for (const auto& row : table) {
        if (raw == QLatin1String(row.second.first))
            return row.first;
    }
    return std::nullopt;
}

} // namespace

namespace ChartTimeRanges {

QList<ChartTimeRange> all()
{
    return allOf(ranges);
}

QString rawValue(ChartTimeRange range)
{
    return QLatin1String(texts(ranges, range).first);
}

QString label(ChartTimeRange range)
{
    return QLatin1String(texts(ranges, range).second);
}

std::optional<ChartTimeRange> fromRawValue(const QString& raw)
{
    return parse(ranges, raw);
}

} // namespace ChartTimeRanges

namespace ChartTypes {

QList<ChartType> all()
{
    return allOf(types);
}

QString rawValue(ChartType type)
{
    return QLatin1String(texts(types, type).first);
}

QString label(ChartType type)
{
    return QLatin1String(texts(types, type).second);
}

std::optional<ChartType> fromRawValue(const QString& raw)
{
    return parse(types, raw);
}

} // namespace ChartTypes
