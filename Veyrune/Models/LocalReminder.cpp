#include "LocalReminder.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalReminder::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QString>(QStringLiteral("title")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("desc")),
        PropertyEntry::value<QDateTime>(QStringLiteral("targetDate")).indexed(),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("location")),
        PropertyEntry::value<bool>(QStringLiteral("repeatsEnabled")).defaultTo(false),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("repeatsCount")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("repeatsPer")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("repeatsMode")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("repeatsWeekdays")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("repeatsMonthDays")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("repeatsOrdinal")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("repeatsDayType")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("repeatsMonths")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("repeatsEndType")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("repeatsEndDate")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("repeatsEndOccurrences")),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("seriesId")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("occurrenceIndex")),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("categoryId")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("categoryName")),
        // The "All" list's manual order.
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("manualRank"))
            .indexedWith({ QStringLiteral("updatedAt"), QStringLiteral("deletedAt") }),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("priorityRank")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("priority")),
        PropertyEntry::value<bool>(QStringLiteral("isAutoScheduled")).defaultTo(false),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("earlyNotificationMinutes")),
        PropertyEntry::value<QString>(QStringLiteral("status")).defaultTo(QStringLiteral("pending")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("completedAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        // The sidebar's reminders view and the "All" list's completed order, newest change first;
        // the rank beside it, so that a walk over the order's keys reads the index alone.
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt"))
            .indexedWith({ QStringLiteral("deletedAt"), QStringLiteral("manualRank") }),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("deletedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}

LocalReminder::LocalReminder(const QUuid& localId, const QString& title, const QDateTime& targetDate,
    const std::optional<QString>& desc, const std::optional<QString>& location)
{
    setLocalId(localId);
    setTitle(title);
    setTargetDate(targetDate);
    setDesc(desc);
    setLocation(location);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}
