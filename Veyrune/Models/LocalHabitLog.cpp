#include "LocalHabitLog.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalHabitLog::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("habitId")).indexed(),
        PropertyEntry::value<QUuid>(QStringLiteral("userId")),
        PropertyEntry::value<QDateTime>(QStringLiteral("logDate")),
        PropertyEntry::value<bool>(QStringLiteral("completed")).defaultTo(false),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("completedAt")),
        PropertyEntry::value<bool>(QStringLiteral("slipped")).defaultTo(false),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("value")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("moodRating")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("notes")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}

LocalHabitLog::LocalHabitLog(
    const QUuid& localId, const QUuid& habitId, const QUuid& userId, const QDateTime& date)
    : LocalHabitLog(localId, habitId, userId, DayStart { dayStartOf(date) })
{ }

LocalHabitLog::LocalHabitLog(const QUuid& localId, const QUuid& habitId, const QUuid& userId, DayStart day)
{
    setLocalId(localId);
    setHabitId(habitId);
    setUserId(userId);
    setLogDate(day.start);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}

QDateTime LocalHabitLog::dayStartOf(const QDateTime& date)
{
    // In UTC, as the store keeps it, so that setting it costs no conversion.
    return date.toLocalTime().date().startOfDay().toUTC();
}
