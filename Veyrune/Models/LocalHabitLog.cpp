#include "LocalHabitLog.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

PropertyList LocalHabitLog::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("habitId")).indexed().namingParent(),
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

QDate LocalHabitLog::dayOf(const QDateTime& logDate)
{
    // A log date is the first instant of its day where it was logged, in a
    // zone from UTC-10 to UTC+13:45 (all but a few Pacific islands). Shifted
    // by 13 h 45 min it lies within that day in UTC, whichever zone it was:
    // no conversion through the device's zone, which would move it to the day
    // before west of it.
    constexpr qint64 latestOffsetMs = qint64(13 * 60 + 45) * 60 * 1000;
    return QDateTime::fromMSecsSinceEpoch(logDate.toMSecsSinceEpoch() + latestOffsetMs, QTimeZone::utc())
        .date();
}

QDateTime LocalHabitLog::dayStart(const QTimeZone& zone) const
{
    return LocalCalendar::startOfDay(day(), zone);
}
