#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A participant's own planning values for a goal that another user shares with them; an absent field means
// the goal's value applies.
class LocalParticipantSettings final : public Model<LocalParticipantSettings>
{
public:
    static constexpr const char* entityName = "LocalParticipantSettings";
    enum Property {
        LocalId,
        GoalId,
        UserId,
        Title,
        Desc,
        Status,
        SeriesId,
        OccurrenceIndex,
        NextDueDay,
        Priority,
        Difficulty,
        StartDate,
        TargetDate,
        TargetDurationValue,
        TargetDurationUnit,
        TargetDurationPer,
        TargetDurationCustomUnit,
        RepeatsEnabled,
        RepeatsCount,
        RepeatsPer,
        RepeatsMode,
        RepeatsWeekdays,
        RepeatsMonthDays,
        RepeatsOrdinal,
        RepeatsDayType,
        RepeatsMonths,
        RepeatsEndType,
        RepeatsEndDate,
        RepeatsEndOccurrences,
        TimeOfDayType,
        CustomStartTime,
        CustomEndTime,
        CategoryId,
        CategoryName,
        ManualRank,
        PriorityRank,
        DueDateRank,
        AutoRescheduleEnabled,
        AutoRescheduleStrategy,
        AutoRescheduleOnMiss,
        AutoRescheduleBufferDays,
        IsAutoScheduled,
        ShortcutName,
        ShortcutEnabled,
        StartedAt,
        CompletedAt,
        CreatedAt,
        UpdatedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalParticipantSettings(const QUuid& localId, const QUuid& goalId, const QUuid& userId);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid goalId() const { return get<QUuid>(GoalId); }
    void setGoalId(const QUuid& v) { set(GoalId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    std::optional<QString> title() const { return get<std::optional<QString>>(Title); }
    void setTitle(const std::optional<QString>& v) { set(Title, v); }
    std::optional<QString> desc() const { return get<std::optional<QString>>(Desc); }
    void setDesc(const std::optional<QString>& v) { set(Desc, v); }
    std::optional<QString> status() const { return get<std::optional<QString>>(Status); }
    void setStatus(const std::optional<QString>& v) { set(Status, v); }
    std::optional<QUuid> seriesId() const { return get<std::optional<QUuid>>(SeriesId); }
    void setSeriesId(const std::optional<QUuid>& v) { set(SeriesId, v); }
    std::optional<int> occurrenceIndex() const { return get<std::optional<int>>(OccurrenceIndex); }
    void setOccurrenceIndex(const std::optional<int>& v) { set(OccurrenceIndex, v); }
    std::optional<QDateTime> nextDueDay() const { return get<std::optional<QDateTime>>(NextDueDay); }
    void setNextDueDay(const std::optional<QDateTime>& v) { set(NextDueDay, v); }
    std::optional<int> priority() const { return get<std::optional<int>>(Priority); }
    void setPriority(const std::optional<int>& v) { set(Priority, v); }
    std::optional<int> difficulty() const { return get<std::optional<int>>(Difficulty); }
    void setDifficulty(const std::optional<int>& v) { set(Difficulty, v); }
    std::optional<QDateTime> startDate() const { return get<std::optional<QDateTime>>(StartDate); }
    void setStartDate(const std::optional<QDateTime>& v) { set(StartDate, v); }
    std::optional<QDateTime> targetDate() const { return get<std::optional<QDateTime>>(TargetDate); }
    void setTargetDate(const std::optional<QDateTime>& v) { set(TargetDate, v); }
    std::optional<int> targetDurationValue() const { return get<std::optional<int>>(TargetDurationValue); }
    void setTargetDurationValue(const std::optional<int>& v) { set(TargetDurationValue, v); }
    std::optional<QString> targetDurationUnit() const
    {
        return get<std::optional<QString>>(TargetDurationUnit);
    }
    void setTargetDurationUnit(const std::optional<QString>& v) { set(TargetDurationUnit, v); }
    std::optional<QString> targetDurationPer() const
    {
        return get<std::optional<QString>>(TargetDurationPer);
    }
    void setTargetDurationPer(const std::optional<QString>& v) { set(TargetDurationPer, v); }
    std::optional<QString> targetDurationCustomUnit() const
    {
        return get<std::optional<QString>>(TargetDurationCustomUnit);
    }
    void setTargetDurationCustomUnit(const std::optional<QString>& v) { set(TargetDurationCustomUnit, v); }
    std::optional<bool> repeatsEnabled() const { return get<std::optional<bool>>(RepeatsEnabled); }
    void setRepeatsEnabled(const std::optional<bool>& v) { set(RepeatsEnabled, v); }
    std::optional<int> repeatsCount() const { return get<std::optional<int>>(RepeatsCount); }
    void setRepeatsCount(const std::optional<int>& v) { set(RepeatsCount, v); }
    std::optional<QString> repeatsPer() const { return get<std::optional<QString>>(RepeatsPer); }
    void setRepeatsPer(const std::optional<QString>& v) { set(RepeatsPer, v); }
    std::optional<QString> repeatsMode() const { return get<std::optional<QString>>(RepeatsMode); }
    void setRepeatsMode(const std::optional<QString>& v) { set(RepeatsMode, v); }
    std::optional<QString> repeatsWeekdays() const { return get<std::optional<QString>>(RepeatsWeekdays); }
    void setRepeatsWeekdays(const std::optional<QString>& v) { set(RepeatsWeekdays, v); }
    std::optional<QString> repeatsMonthDays() const { return get<std::optional<QString>>(RepeatsMonthDays); }
    void setRepeatsMonthDays(const std::optional<QString>& v) { set(RepeatsMonthDays, v); }
    std::optional<QString> repeatsOrdinal() const { return get<std::optional<QString>>(RepeatsOrdinal); }
    void setRepeatsOrdinal(const std::optional<QString>& v) { set(RepeatsOrdinal, v); }
    std::optional<QString> repeatsDayType() const { return get<std::optional<QString>>(RepeatsDayType); }
    void setRepeatsDayType(const std::optional<QString>& v) { set(RepeatsDayType, v); }
    std::optional<QString> repeatsMonths() const { return get<std::optional<QString>>(RepeatsMonths); }
    void setRepeatsMonths(const std::optional<QString>& v) { set(RepeatsMonths, v); }
    std::optional<QString> repeatsEndType() const { return get<std::optional<QString>>(RepeatsEndType); }
    void setRepeatsEndType(const std::optional<QString>& v) { set(RepeatsEndType, v); }
    std::optional<QDateTime> repeatsEndDate() const { return get<std::optional<QDateTime>>(RepeatsEndDate); }
    void setRepeatsEndDate(const std::optional<QDateTime>& v) { set(RepeatsEndDate, v); }
    std::optional<int> repeatsEndOccurrences() const
    {
        return get<std::optional<int>>(RepeatsEndOccurrences);
    }
    void setRepeatsEndOccurrences(const std::optional<int>& v) { set(RepeatsEndOccurrences, v); }
    std::optional<QString> timeOfDayType() const { return get<std::optional<QString>>(TimeOfDayType); }
    void setTimeOfDayType(const std::optional<QString>& v) { set(TimeOfDayType, v); }
    std::optional<QDateTime> customStartTime() const
    {
        return get<std::optional<QDateTime>>(CustomStartTime);
    }
    void setCustomStartTime(const std::optional<QDateTime>& v) { set(CustomStartTime, v); }
    std::optional<QDateTime> customEndTime() const { return get<std::optional<QDateTime>>(CustomEndTime); }
    void setCustomEndTime(const std::optional<QDateTime>& v) { set(CustomEndTime, v); }
    std::optional<QUuid> categoryId() const { return get<std::optional<QUuid>>(CategoryId); }
    void setCategoryId(const std::optional<QUuid>& v) { set(CategoryId, v); }
    std::optional<QString> categoryName() const { return get<std::optional<QString>>(CategoryName); }
    void setCategoryName(const std::optional<QString>& v) { set(CategoryName, v); }
    std::optional<int> manualRank() const { return get<std::optional<int>>(ManualRank); }
    void setManualRank(const std::optional<int>& v) { set(ManualRank, v); }
    std::optional<int> priorityRank() const { return get<std::optional<int>>(PriorityRank); }
    void setPriorityRank(const std::optional<int>& v) { set(PriorityRank, v); }
    std::optional<int> dueDateRank() const { return get<std::optional<int>>(DueDateRank); }
    void setDueDateRank(const std::optional<int>& v) { set(DueDateRank, v); }
    bool autoRescheduleEnabled() const { return get<bool>(AutoRescheduleEnabled); }
    void setAutoRescheduleEnabled(bool v) { set(AutoRescheduleEnabled, v); }
    std::optional<QString> autoRescheduleStrategy() const
    {
        return get<std::optional<QString>>(AutoRescheduleStrategy);
    }
    void setAutoRescheduleStrategy(const std::optional<QString>& v) { set(AutoRescheduleStrategy, v); }
    bool autoRescheduleOnMiss() const { return get<bool>(AutoRescheduleOnMiss); }
    void setAutoRescheduleOnMiss(bool v) { set(AutoRescheduleOnMiss, v); }
    int autoRescheduleBufferDays() const { return get<int>(AutoRescheduleBufferDays); }
    void setAutoRescheduleBufferDays(int v) { set(AutoRescheduleBufferDays, v); }
    bool isAutoScheduled() const { return get<bool>(IsAutoScheduled); }
    void setIsAutoScheduled(bool v) { set(IsAutoScheduled, v); }
    std::optional<QString> shortcutName() const { return get<std::optional<QString>>(ShortcutName); }
    void setShortcutName(const std::optional<QString>& v) { set(ShortcutName, v); }
    bool shortcutEnabled() const { return get<bool>(ShortcutEnabled); }
    void setShortcutEnabled(bool v) { set(ShortcutEnabled, v); }
    std::optional<QDateTime> startedAt() const { return get<std::optional<QDateTime>>(StartedAt); }
    void setStartedAt(const std::optional<QDateTime>& v) { set(StartedAt, v); }
    std::optional<QDateTime> completedAt() const { return get<std::optional<QDateTime>>(CompletedAt); }
    void setCompletedAt(const std::optional<QDateTime>& v) { set(CompletedAt, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
