#pragma once

#include "ScheduleFields.h"

// Positions of the reminder's list.
struct ReminderPositions
{
    enum Property {
        LocalId,
        Title,
        Desc,
        TargetDate,
        Location,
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
        SeriesId,
        OccurrenceIndex,
        CategoryId,
        CategoryName,
        ManualRank,
        PriorityRank,
        Priority,
        IsAutoScheduled,
        EarlyNotificationMinutes,
        Status,
        CompletedAt,
        CreatedAt,
        UpdatedAt,
        DeletedAt,
        Pending
    };
};

// A titled point in time with an optional recurrence. Its notification settings
// and links name it by `localId`; it owns nothing.
class LocalReminder final : public ScheduleFields<LocalReminder, ReminderPositions>
{
public:
    static constexpr const char* entityName = "LocalReminder";
    static PropertyList schemaMetadata();

    using ScheduleFields::ScheduleFields;
    LocalReminder(const QUuid& localId, const QString& title, const QDateTime& targetDate,
        const std::optional<QString>& desc, const std::optional<QString>& location);

    QDateTime targetDate() const { return get<QDateTime>(TargetDate); }
    void setTargetDate(const QDateTime& v) { set(TargetDate, v); }
    bool repeatsEnabled() const { return get<bool>(RepeatsEnabled); }
    void setRepeatsEnabled(bool v) { set(RepeatsEnabled, v); }
    std::optional<int> repeatsCount() const { return get<std::optional<int>>(RepeatsCount); }
    void setRepeatsCount(std::optional<int> v) { set(RepeatsCount, v); }
    std::optional<int> repeatsEndOccurrences() const
    {
        return get<std::optional<int>>(RepeatsEndOccurrences);
    }
    void setRepeatsEndOccurrences(std::optional<int> v) { set(RepeatsEndOccurrences, v); }
    std::optional<int> occurrenceIndex() const { return get<std::optional<int>>(OccurrenceIndex); }
    void setOccurrenceIndex(std::optional<int> v) { set(OccurrenceIndex, v); }
    std::optional<int> manualRank() const { return get<std::optional<int>>(ManualRank); }
    void setManualRank(std::optional<int> v) { set(ManualRank, v); }
    std::optional<int> priorityRank() const { return get<std::optional<int>>(PriorityRank); }
    void setPriorityRank(std::optional<int> v) { set(PriorityRank, v); }
    std::optional<int> priority() const { return get<std::optional<int>>(Priority); }
    void setPriority(std::optional<int> v) { set(Priority, v); }
    std::optional<int> earlyNotificationMinutes() const
    {
        return get<std::optional<int>>(EarlyNotificationMinutes);
    }
    void setEarlyNotificationMinutes(std::optional<int> v) { set(EarlyNotificationMinutes, v); }
    QString status() const { return get<QString>(Status); }
    void setStatus(const QString& v) { set(Status, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
};
