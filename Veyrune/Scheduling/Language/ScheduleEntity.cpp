#include "ScheduleEntity.h"

#include "Veyrune/Models/ItemKindWords.h"

namespace ScheduleEntity {

QString rawValue(ItemKind kind)
{
    return ItemKinds::title(kind).toLower();
}

std::optional<ItemKind> fromRawValue(QStringView text)
{
    return ItemKindWords::kindOf(text);
}

QJsonValue encode(ItemKind kind)
{
    return rawValue(kind);
}

Result<ItemKind> decode(const QJsonValue& value)
{
    if (const auto found = value.isString() ? fromRawValue(value.toString()) : std::nullopt)
        return *found;
    return Error { QStringLiteral("Data corrupted: not an item kind: %1")
                       .arg(value.isString() ? value.toString() : QStringLiteral("(not a string)")) };
}

} // namespace ScheduleEntity
