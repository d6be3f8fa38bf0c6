#include "LocalEntityTypeColor.h"

#include "FieldEntry.h"

using namespace FieldEntry;

PropertyList LocalEntityTypeColor::schemaMetadata()
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        of<QString>("entityType"),
        of<QString>("colorHex"),
        of<QDateTime>("createdAt").defaultNow(),
        of<QDateTime>("updatedAt").defaultNow(),
        of<bool>("pending").defaultTo(false),
        of<std::optional<QDateTime>>("lastSyncedAt"),
    };
}

LocalEntityTypeColor::LocalEntityTypeColor(const QString& entityType, const QString& colorHex)
{
    setEntityType(entityType.toLower());
    setColorHex(colorHex);
}
