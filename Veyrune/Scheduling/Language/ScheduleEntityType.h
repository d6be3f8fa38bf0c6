#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The kind of item a typed sentence asks for, stored and exchanged as its raw string.
enum class ScheduleEntityType { goal, task, event, appointment, habit, reminder, odyssey };

namespace ScheduleEntity {

QList<ScheduleEntityType> allCases();
QString rawValue(ScheduleEntityType type);
// Exact, case-sensitive match; any other text gives no kind.
std::optional<ScheduleEntityType> fromRawValue(QStringView text);

QJsonValue encode(ScheduleEntityType type);
// A single string that must be one of the raw strings; anything else is corrupted data.
Result<ScheduleEntityType> decode(const QJsonValue& value);

} // namespace ScheduleEntity
