#include "LocalHabitMood.h"

PropertyList LocalHabitMood::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("habitId")),
        PropertyEntry::value<QUuid>(QStringLiteral("userId")),
        PropertyEntry::value<QDateTime>(QStringLiteral("logDate")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("moodBefore")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("moodAfter")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("notes")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}
