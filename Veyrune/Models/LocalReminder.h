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
    std::optional<qint64> repeatsCount() const { return get<std::optional<qint64>>(RepeatsCount); }
    void setRepeatsCount(std::optional<qint64> v) { set(RepeatsCount, v); }
    std::optional<qint64> repeatsEndOccurrences() const
    {
        return get<std::optional<qint64>>(RepeatsEndOccurrences);
    }
    void setRepeatsEndOccurrences(std::optional<qint64> v) { set(RepeatsEndOccurrences, v); }
    std::optional<qint64> occurrenceIndex() const { return get<std::optional<qint64>>(OccurrenceIndex); }
    void setOccurrenceIndex(std::optional<qint64> v) { set(OccurrenceIndex, v); }
    std::optional<qint64> manualRank() const { return get<std::optional<qint64>>(ManualRank); }
    void setManualRank(std::optional<qint64> v) { set(ManualRank, v); }
    std::optional<qint64> priorityRank() const { return get<std::optional<qint64>>(PriorityRank); }
    void setPriorityRank(std::optional<qint64> v) { set(PriorityRank, v); }
    std::optional<qint64> priority() const { return get<std::optional<qint64>>(Priority); }
    void setPriority(std::optional<qint64> v) { set(Priority, v); }
    std::optional<qint64> earlyNotificationMinutes() const
    {
        return get<std::optional<qint64>>(EarlyNotificationMinutes);
    }
    void setEarlyNotificationMinutes(std::optional<qint64> v) { set(EarlyNotificationMinutes, v); }
    QString status() const { return get<QString>(Status); }
    void setStatus(const QString& v) { set(Status, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
};
