#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The tracking state of a habit, stored as its raw string in `LocalHabit.statusRaw`.
enum class HabitStatus { active, paused, archived };

namespace HabitStatuses {

QList<HabitStatus> allCases();
QString rawValue(HabitStatus status);
// Exact, case-sensitive match; any other text gives no case.
std::optional<HabitStatus> fromRawValue(QStringView text);

QJsonValue encode(HabitStatus status);
// A single string that must be one of the raw strings; anything else is corrupted data.
Result<HabitStatus> decode(const QJsonValue& value);

} // namespace HabitStatuses
