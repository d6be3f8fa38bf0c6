#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <optional>

// The kind of item a typed sentence asks for, stored and exchanged as the
// kind's word: its title in lower case ("goal", "appointment").
namespace ScheduleEntity {

QString rawValue(ItemKind kind);
// Exact, case-sensitive match; any other text gives no kind.
std::optional<ItemKind> fromRawValue(QStringView text);

QJsonValue encode(ItemKind kind);
// A single string that must be one of the kinds' words; anything else is corrupted data.
Result<ItemKind> decode(const QJsonValue& value);

} // namespace ScheduleEntity
