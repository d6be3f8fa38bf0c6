#include "LocalHabit.h"

#include "LocalHabitApp.h"
#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalHabit::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QString>(QStringLiteral("title")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("desc")),
        PropertyEntry::value<QString>(QStringLiteral("habitTypeRaw")).defaultTo(QStringLiteral("positive")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("targetValue")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("targetUnit")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("targetPer")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("targetCustomUnit")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("sessionsPerDay")),
        PropertyEntry::value<QList<QDateTime>>(QStringLiteral("blockTimes")).defaultEmpty(),
        PropertyEntry::value<qint64>(QStringLiteral("currentStreak")).defaultTo(0),
        PropertyEntry::value<qint64>(QStringLiteral("longestStreak")).defaultTo(0),
        PropertyEntry::value<qint64>(QStringLiteral("totalCompletions")).defaultTo(0),
        PropertyEntry::value<qint64>(QStringLiteral("totalSlips")).defaultTo(0),
        PropertyEntry::value<bool>(QStringLiteral("incrementEnabled")).defaultTo(false),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("incrementValue")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("incrementUnit")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("incrementPer")),
        PropertyEntry::value<qint64>(QStringLiteral("durationValue")).defaultTo(15),
        PropertyEntry::value<QString>(QStringLiteral("durationUnit")).defaultTo(QStringLiteral("minutes")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("startDate")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("nextDueDay")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("priority")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("difficulty")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("timeOfDayType")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("customStartTime")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("customEndTime")),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("categoryId")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("categoryName")),
        // The sidebar's lists: the "All" list's manual order, the habits' own newest-first one.
        // The status beside them, so that a walk over the order's keys reads the index alone.
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("manualRank"))
            .indexedWith({ QStringLiteral("updatedAt"), QStringLiteral("isShared"),
                QStringLiteral("odysseyId"), QStringLiteral("deletedAt"), QStringLiteral("statusRaw") })
            .replacesIndexWith({ QStringLiteral("updatedAt"), QStringLiteral("isShared"),
                QStringLiteral("odysseyId"), QStringLiteral("deletedAt") }),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("priorityRank")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("shortcutName")),
        PropertyEntry::value<bool>(QStringLiteral("shortcutEnabled")).defaultTo(false),
        PropertyEntry::value<bool>(QStringLiteral("isAutoScheduled")).defaultTo(false),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("partnerUserId")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("partnerName")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("partnerEmail")),
        PropertyEntry::value<bool>(QStringLiteral("isShared")).defaultTo(false).indexed(),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("partnerRole")),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("habitOwnerId")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("habitOwnerName")),
        // Indexed: the habits' lists leave out the archived ones, found by it.
        PropertyEntry::value<QString>(QStringLiteral("statusRaw"))
            .defaultTo(QStringLiteral("active"))
            .indexed(),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("pausedAt")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("pausedReason")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("pausedUntil")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("startedAt")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("archivedAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt"))
            .indexedWith({ QStringLiteral("statusRaw"), QStringLiteral("isShared"),
                QStringLiteral("odysseyId"), QStringLiteral("deletedAt") }),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("odysseyId")).indexedWhereSet(),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("odysseyOrder")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("deletedAt")).indexedWhereSet(),
        PropertyEntry::toMany<LocalHabitApp>(QStringLiteral("habitApps"), DeleteRule::Cascade),
    };
}

QList<LocalHabitApp*> LocalHabit::habitApps() const
{
    return getList<LocalHabitApp>(HabitApps);
}

void LocalHabit::setHabitApps(const QList<LocalHabitApp*>& v)
{
    setList(HabitApps, v);
}

LocalHabit::LocalHabit(
    const QUuid& localId, const QString& title, const std::optional<QString>& desc, HabitType type)
{
    setLocalId(localId);
    setTitle(title);
    setDesc(desc);
    setHabitTypeRaw(HabitTypes::rawValue(type));
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}

HabitType LocalHabit::habitType() const
{
    return HabitTypes::fromRawValue(habitTypeRaw()).value_or(HabitType::positive);
}

HabitStatus LocalHabit::habitStatus() const
{
    return HabitStatuses::fromRawValue(statusRaw()).value_or(HabitStatus::active);
}
