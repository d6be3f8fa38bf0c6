#include "LocalTag.h"

#include "FieldEntry.h"

using namespace FieldEntry;

PropertyList LocalTag::schemaMetadata()
{
    return {
        of<QUuid>("localId").unique(),
        of<QString>("name"),
        of<std::optional<QString>>("color"),
        of<std::optional<QUuid>>("userId"),
        of<std::optional<QDateTime>>("updatedAt"),
    };
}

LocalTag::LocalTag(const QUuid& localId, const QString& name, const std::optional<QString>& color,
    const std::optional<QUuid>& userId, const std::optional<QDateTime>& updatedAt)
{
    setLocalId(localId);
    setName(name);
    setColor(color);
    setUserId(userId);
    setUpdatedAt(updatedAt);
}
