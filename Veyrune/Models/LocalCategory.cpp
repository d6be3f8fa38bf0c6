#include "LocalCategory.h"

#include "FieldEntry.h"

using namespace FieldEntry;

PropertyList LocalCategory::schemaMetadata()
{
    return {
        of<QUuid>("localId").unique(),
        of<QString>("name"),
        of<std::optional<QString>>("colorHex"),
        of<std::optional<QDateTime>>("updatedAt"),
    };
}

LocalCategory::LocalCategory(const QUuid& localId, const QString& name,
    const std::optional<QString>& colorHex, const std::optional<QDateTime>& updatedAt)
{
    setLocalId(localId);
    setName(name);
    setColorHex(colorHex);
    setUpdatedAt(updatedAt);
}
