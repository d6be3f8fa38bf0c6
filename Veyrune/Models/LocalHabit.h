#pragma once

#include "HabitStatus.h"
#include "HabitType.h"
#include "ScheduleFields.h"

class LocalHabitApp;

// Positions of the habit's list.
struct HabitPositions
{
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
    std::optional<int> targetValue() const { return get<std::optional<int>>(TargetValue); }
    void setTargetValue(std::optional<int> v) { set(TargetValue, v); }
    std::optional<QString> targetUnit() const { return get<std::optional<QString>>(TargetUnit); }
    void setTargetUnit(const std::optional<QString>& v) { set(TargetUnit, v); }
    std::optional<QString> targetPer() const { return get<std::optional<QString>>(TargetPer); }
    void setTargetPer(const std::optional<QString>& v) { set(TargetPer, v); }
    std::optional<QString> targetCustomUnit() const { return get<std::optional<QString>>(TargetCustomUnit); }
    void setTargetCustomUnit(const std::optional<QString>& v) { set(TargetCustomUnit, v); }
    std::optional<int> sessionsPerDay() const { return get<std::optional<int>>(SessionsPerDay); }
    void setSessionsPerDay(std::optional<int> v) { set(SessionsPerDay, v); }
    int currentStreak() const { return get<int>(CurrentStreak); }
    void setCurrentStreak(int v) { set(CurrentStreak, v); }
    int longestStreak() const { return get<int>(LongestStreak); }
    void setLongestStreak(int v) { set(LongestStreak, v); }
    int totalCompletions() const { return get<int>(TotalCompletions); }
    void setTotalCompletions(int v) { set(TotalCompletions, v); }
    int totalSlips() const { return get<int>(TotalSlips); }
    void setTotalSlips(int v) { set(TotalSlips, v); }
    bool incrementEnabled() const { return get<bool>(IncrementEnabled); }
    void setIncrementEnabled(bool v) { set(IncrementEnabled, v); }
    std::optional<int> incrementValue() const { return get<std::optional<int>>(IncrementValue); }
    void setIncrementValue(std::optional<int> v) { set(IncrementValue, v); }
    std::optional<QString> incrementUnit() const { return get<std::optional<QString>>(IncrementUnit); }
    void setIncrementUnit(const std::optional<QString>& v) { set(IncrementUnit, v); }
    std::optional<QString> incrementPer() const { return get<std::optional<QString>>(IncrementPer); }
    void setIncrementPer(const std::optional<QString>& v) { set(IncrementPer, v); }
    int durationValue() const { return get<int>(DurationValue); }
    void setDurationValue(int v) { set(DurationValue, v); }
    QString durationUnit() const { return get<QString>(DurationUnit); }
    void setDurationUnit(const QString& v) { set(DurationUnit, v); }
    std::optional<int> priority() const { return get<std::optional<int>>(Priority); }
    void setPriority(std::optional<int> v) { set(Priority, v); }
    std::optional<int> difficulty() const { return get<std::optional<int>>(Difficulty); }
    void setDifficulty(std::optional<int> v) { set(Difficulty, v); }
    std::optional<int> manualRank() const { return get<std::optional<int>>(ManualRank); }
    void setManualRank(std::optional<int> v) { set(ManualRank, v); }
    std::optional<int> priorityRank() const { return get<std::optional<int>>(PriorityRank); }
    void setPriorityRank(std::optional<int> v) { set(PriorityRank, v); }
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
    std::optional<int> odysseyOrder() const { return get<std::optional<int>>(OdysseyOrder); }
    void setOdysseyOrder(std::optional<int> v) { set(OdysseyOrder, v); }
    QList<LocalHabitApp*> habitApps() const;
    void setHabitApps(const QList<LocalHabitApp*>& v);

    // The stored raw texts as cases. A type other than "negative" reads as positive and
    // an unknown status as active, as the habit screens treat them.
    HabitType habitType() const;
    HabitStatus habitStatus() const;
};
