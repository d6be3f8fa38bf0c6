#include "LocalParticipantHabitSettings.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalParticipantHabitSettings::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("habitId")).namingParent(),
        PropertyEntry::value<QUuid>(QStringLiteral("userId")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("priority")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("difficulty")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("startDate")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("targetValue")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("targetUnit")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("targetPer")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("targetCustomUnit")),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("categoryId")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("categoryName")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("manualRank")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("pausedAt")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("pausedReason")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("pausedUntil")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("shortcutName")),
        PropertyEntry::value<bool>(QStringLiteral("shortcutEnabled")).defaultTo(false),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}

LocalParticipantHabitSettings::LocalParticipantHabitSettings(const QUuid& habitId, const QUuid& userId)
{
    setHabitId(habitId);
    setUserId(userId);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}

std::unique_ptr<LocalParticipantHabitSettings> LocalParticipantHabitSettings::unchosen(
    const QUuid& habitId, const QUuid& userId)
{
    auto settings = std::make_unique<LocalParticipantHabitSettings>(habitId, userId);
    settings->setUpdatedAt(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    return settings;
}
