#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Whether a habit is one to build or one to reduce, stored as its raw string in
// `LocalHabit.habitTypeRaw`.
enum class HabitType { positive, negative };

namespace HabitTypes {

QList<HabitType> allCases();
QString rawValue(HabitType type);
// Exact, case-sensitive match; any other text gives no case.
std::optional<HabitType> fromRawValue(QStringView text);

QJsonValue encode(HabitType type);
// A single string that must be one of the raw strings; anything else is corrupted data.
Result<HabitType> decode(const QJsonValue& value);

} // namespace HabitTypes
