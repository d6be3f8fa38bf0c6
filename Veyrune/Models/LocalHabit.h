#pragma once

#include "HabitStatus.h"
#include "HabitType.h"
#include "ScheduleFields.h"

class LocalHabitApp;

// Positions of the habit's list.
struct HabitPositions
{
    // Its custom times go up as timestamps: each keeps the instant the user chose.
    static constexpr bool timesOfDayAreInstants = true;
    enum Property {
        LocalId,
        Title,
        Desc,
        HabitTypeRaw,
        TargetValue,
        TargetUnit,
        TargetPer,
        TargetCustomUnit,
        SessionsPerDay,
        BlockTimes,
        CurrentStreak,
        LongestStreak,
        TotalCompletions,
        TotalSlips,
        IncrementEnabled,
        IncrementValue,
        IncrementUnit,
        IncrementPer,
        DurationValue,
        DurationUnit,
        StartDate,
        NextDueDay,
        Priority,
        Difficulty,
        TimeOfDayType,
        CustomStartTime,
        CustomEndTime,
        CategoryId,
        CategoryName,
        ManualRank,
        PriorityRank,
        ShortcutName,
        ShortcutEnabled,
        IsAutoScheduled,
        PartnerUserId,
        PartnerName,
        PartnerEmail,
        IsShared,
        PartnerRole,
        HabitOwnerId,
        HabitOwnerName,
        StatusRaw,
        PausedAt,
        PausedReason,
        PausedUntil,
        StartedAt,
        ArchivedAt,
        CreatedAt,
        UpdatedAt,
        OdysseyId,
        OdysseyOrder,
        Pending,
        DeletedAt,
        HabitApps
    };
};

// One habit to build or to reduce, with its target, counters, status and linked
// applications. Its logs, notes and settings name it by `localId`; only the
// linked applications are owned, and leave the store with it.
class LocalHabit final : public ScheduleFields<LocalHabit, HabitPositions>
{
public:
    static constexpr const char* entityName = "LocalHabit";
    static PropertyList schemaMetadata();

    using ScheduleFields::ScheduleFields;
    LocalHabit(
        const QUuid& localId, const QString& title, const std::optional<QString>& desc, HabitType type);

    QString habitTypeRaw() const { return get<QString>(HabitTypeRaw); }
    void setHabitTypeRaw(const QString& v) { set(HabitTypeRaw, v); }
    std::optional<qint64> targetValue() const { return get<std::optional<qint64>>(TargetValue); }
    void setTargetValue(std::optional<qint64> v) { set(TargetValue, v); }
    std::optional<QString> targetUnit() const { return get<std::optional<QString>>(TargetUnit); }
    void setTargetUnit(const std::optional<QString>& v) { set(TargetUnit, v); }
    std::optional<QString> targetPer() const { return get<std::optional<QString>>(TargetPer); }
    void setTargetPer(const std::optional<QString>& v) { set(TargetPer, v); }
    std::optional<QString> targetCustomUnit() const { return get<std::optional<QString>>(TargetCustomUnit); }
    void setTargetCustomUnit(const std::optional<QString>& v) { set(TargetCustomUnit, v); }
    std::optional<qint64> sessionsPerDay() const { return get<std::optional<qint64>>(SessionsPerDay); }
    void setSessionsPerDay(std::optional<qint64> v) { set(SessionsPerDay, v); }
    qint64 currentStreak() const { return get<qint64>(CurrentStreak); }
    void setCurrentStreak(qint64 v) { set(CurrentStreak, v); }
    qint64 longestStreak() const { return get<qint64>(LongestStreak); }
    void setLongestStreak(qint64 v) { set(LongestStreak, v); }
    qint64 totalCompletions() const { return get<qint64>(TotalCompletions); }
    void setTotalCompletions(qint64 v) { set(TotalCompletions, v); }
    qint64 totalSlips() const { return get<qint64>(TotalSlips); }
    void setTotalSlips(qint64 v) { set(TotalSlips, v); }
    bool incrementEnabled() const { return get<bool>(IncrementEnabled); }
    void setIncrementEnabled(bool v) { set(IncrementEnabled, v); }
    std::optional<qint64> incrementValue() const { return get<std::optional<qint64>>(IncrementValue); }
    void setIncrementValue(std::optional<qint64> v) { set(IncrementValue, v); }
    std::optional<QString> incrementUnit() const { return get<std::optional<QString>>(IncrementUnit); }
    void setIncrementUnit(const std::optional<QString>& v) { set(IncrementUnit, v); }
    std::optional<QString> incrementPer() const { return get<std::optional<QString>>(IncrementPer); }
    void setIncrementPer(const std::optional<QString>& v) { set(IncrementPer, v); }
    qint64 durationValue() const { return get<qint64>(DurationValue); }
    void setDurationValue(qint64 v) { set(DurationValue, v); }
    QString durationUnit() const { return get<QString>(DurationUnit); }
    void setDurationUnit(const QString& v) { set(DurationUnit, v); }
    std::optional<qint64> priority() const { return get<std::optional<qint64>>(Priority); }
    void setPriority(std::optional<qint64> v) { set(Priority, v); }
    std::optional<qint64> difficulty() const { return get<std::optional<qint64>>(Difficulty); }
    void setDifficulty(std::optional<qint64> v) { set(Difficulty, v); }
    std::optional<qint64> manualRank() const { return get<std::optional<qint64>>(ManualRank); }
    void setManualRank(std::optional<qint64> v) { set(ManualRank, v); }
    std::optional<qint64> priorityRank() const { return get<std::optional<qint64>>(PriorityRank); }
    void setPriorityRank(std::optional<qint64> v) { set(PriorityRank, v); }
    std::optional<QUuid> habitOwnerId() const { return get<std::optional<QUuid>>(HabitOwnerId); }
    void setHabitOwnerId(const std::optional<QUuid>& v) { set(HabitOwnerId, v); }
    std::optional<QString> habitOwnerName() const { return get<std::optional<QString>>(HabitOwnerName); }
    void setHabitOwnerName(const std::optional<QString>& v) { set(HabitOwnerName, v); }
    QString statusRaw() const { return get<QString>(StatusRaw); }
    void setStatusRaw(const QString& v) { set(StatusRaw, v); }
    std::optional<QDateTime> pausedAt() const { return get<std::optional<QDateTime>>(PausedAt); }
    void setPausedAt(const std::optional<QDateTime>& v) { set(PausedAt, v); }
    std::optional<QString> pausedReason() const { return get<std::optional<QString>>(PausedReason); }
    void setPausedReason(const std::optional<QString>& v) { set(PausedReason, v); }
    std::optional<QDateTime> pausedUntil() const { return get<std::optional<QDateTime>>(PausedUntil); }
    void setPausedUntil(const std::optional<QDateTime>& v) { set(PausedUntil, v); }
    std::optional<QDateTime> archivedAt() const { return get<std::optional<QDateTime>>(ArchivedAt); }
    void setArchivedAt(const std::optional<QDateTime>& v) { set(ArchivedAt, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    std::optional<qint64> odysseyOrder() const { return get<std::optional<qint64>>(OdysseyOrder); }
    void setOdysseyOrder(std::optional<qint64> v) { set(OdysseyOrder, v); }
    QList<LocalHabitApp*> habitApps() const;
    void setHabitApps(const QList<LocalHabitApp*>& v);

    // The stored raw texts as cases. A type other than "negative" reads as positive and
    // an unknown status as active, as the habit screens treat them.
    HabitType habitType() const;
    HabitStatus habitStatus() const;
};
