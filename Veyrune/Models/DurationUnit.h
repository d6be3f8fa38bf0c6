#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The unit of an item's target amount of effort, stored as its raw string.
enum class DurationUnit { minutes, hours, days, weeks, months, custom };

namespace Duration {

QList<DurationUnit> allUnits();
QString rawValue(DurationUnit unit);
// Exact, case-sensitive match; any other text gives no unit.
std::optional<DurationUnit> unitFromRawValue(QStringView text);
// The unit's word for a count: "minute" for exactly 1, "minutes" otherwise;
// "custom" either way.
QString label(DurationUnit unit, qint64 count);

} // namespace Duration
