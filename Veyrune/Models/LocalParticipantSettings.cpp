#include "LocalParticipantSettings.h"

#include "FieldEntry.h"

#include "Veyrune/Platform/Foundation/Clock.h"

using namespace FieldEntry;

PropertyList LocalParticipantSettings::schemaMetadata()
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        of<QUuid>("goalId").namingParent(),
        of<QUuid>("userId"),
        of<std::optional<QString>>("title"),
        of<std::optional<QString>>("desc"),
        of<std::optional<QString>>("status"),
        of<std::optional<QUuid>>("seriesId"),
        of<std::optional<qint64>>("occurrenceIndex"),
        of<std::optional<QDateTime>>("nextDueDay"),
        of<std::optional<qint64>>("priority"),
        of<std::optional<qint64>>("difficulty"),
        of<std::optional<QDateTime>>("startDate"),
        of<std::optional<QDateTime>>("targetDate"),
        of<std::optional<qint64>>("targetDurationValue"),
        of<std::optional<QString>>("targetDurationUnit"),
        of<std::optional<QString>>("targetDurationPer"),
        of<std::optional<QString>>("targetDurationCustomUnit"),
        of<std::optional<bool>>("repeatsEnabled"),
        of<std::optional<qint64>>("repeatsCount"),
        of<std::optional<QString>>("repeatsPer"),
        of<std::optional<QString>>("repeatsMode"),
        of<std::optional<QString>>("repeatsWeekdays"),
        of<std::optional<QString>>("repeatsMonthDays"),
        of<std::optional<QString>>("repeatsOrdinal"),
        of<std::optional<QString>>("repeatsDayType"),
        of<std::optional<QString>>("repeatsMonths"),
        of<std::optional<QString>>("repeatsEndType"),
        of<std::optional<QDateTime>>("repeatsEndDate"),
        of<std::optional<qint64>>("repeatsEndOccurrences"),
        of<std::optional<QString>>("timeOfDayType"),
        of<std::optional<QDateTime>>("customStartTime"),
        of<std::optional<QDateTime>>("customEndTime"),
        of<std::optional<QUuid>>("categoryId"),
        of<std::optional<QString>>("categoryName"),
        of<std::optional<qint64>>("manualRank"),
        of<std::optional<qint64>>("priorityRank"),
        of<std::optional<qint64>>("dueDateRank"),
        of<bool>("autoRescheduleEnabled").defaultTo(false),
        of<std::optional<QString>>("autoRescheduleStrategy"),
        of<bool>("autoRescheduleOnMiss").defaultTo(true),
        of<qint64>("autoRescheduleBufferDays").defaultTo(1),
        of<bool>("isAutoScheduled").defaultTo(false),
        of<std::optional<QString>>("shortcutName"),
        of<bool>("shortcutEnabled").defaultTo(false),
        of<std::optional<QDateTime>>("startedAt"),
        of<std::optional<QDateTime>>("completedAt"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(true),
    };
}

LocalParticipantSettings::LocalParticipantSettings(
    const QUuid& localId, const QUuid& goalId, const QUuid& userId)
{
    setLocalId(localId);
    setGoalId(goalId);
    setUserId(userId);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}
