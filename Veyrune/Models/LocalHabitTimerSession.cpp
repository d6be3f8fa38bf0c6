#include "LocalHabitTimerSession.h"

PropertyList LocalHabitTimerSession::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("habitId")),
        PropertyEntry::value<QUuid>(QStringLiteral("userId")),
        PropertyEntry::value<QDateTime>(QStringLiteral("startedAt")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("endedAt")),
        PropertyEntry::value<qint64>(QStringLiteral("durationSeconds")).defaultTo(0),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("targetDurationSeconds")),
        PropertyEntry::value<bool>(QStringLiteral("wasCompleted")).defaultTo(false),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("notes")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}
