#pragma once

#include "ScheduleFields.h"

// Positions of the participant's own list.
struct ParticipantSettingsPositions
{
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
};

// A participant's own planning values for a goal that another user shares with them; an absent field means
// the goal's value applies.
class LocalParticipantSettings final
    : public ScheduleFields<LocalParticipantSettings, ParticipantSettingsPositions>
{
public:
    static constexpr const char* entityName = "LocalParticipantSettings";
    static PropertyList schemaMetadata();

    using ScheduleFields::ScheduleFields;
    LocalParticipantSettings(const QUuid& localId, const QUuid& goalId, const QUuid& userId);

    QUuid goalId() const { return get<QUuid>(GoalId); }
    void setGoalId(const QUuid& v) { set(GoalId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    // Optional, unlike the shared accessor: an absent title means the goal's applies.
    std::optional<QString> title() const { return get<std::optional<QString>>(Title); }
    void setTitle(const std::optional<QString>& v) { set(Title, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
};
