#include "LocalTimelineSettings.h"

#include "FieldEntry.h"

using namespace FieldEntry;

PropertyList LocalTimelineSettings::schemaMetadata()
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        of<std::optional<QUuid>>("userId"),
        of<QString>("position").defaultTo(QStringLiteral("top")),
        of<double>("height").defaultTo(80),
        of<bool>("allSpaces").defaultTo(true),
        of<bool>("floating").defaultTo(true),
        of<bool>("visible").defaultTo(false),
        of<qint64>("screenIndex").defaultTo(0),
        of<bool>("autoResize").defaultTo(true),
        of<bool>("transparentBackground").defaultTo(false),
        of<QDateTime>("createdAt").defaultNow(),
        of<QDateTime>("updatedAt").defaultNow(),
        of<bool>("pending").defaultTo(false),
        of<std::optional<QDateTime>>("lastSyncedAt"),
    };
}

LocalTimelineSettings::LocalTimelineSettings(const std::optional<QUuid>& userId)
{
    setUserId(userId);
}
