#pragma once

#include "FieldEntry.h"
#include "LocalTimeBlock.h"

// The schedulable field set that goals, tasks, events and appointments carry.
// Goals and tasks store it whole in one order; events and appointments store it
// without block times and work times, with fields of their own in between. The
// entries are written once here and each model's list is assembled from them.
namespace ScheduleFieldSet {

// localId, title, desc
PropertyList identity();
// startDate, priority, difficulty, targetDate, nextDueDay
PropertyList dates();
// the duration target, the recurrence, series, ranks, category, partner and time of day
PropertyList planning();
// the same, the manual order's index also holding the columns in `listedBy`
PropertyList planning(const QStringList& listedBy);
// isShared, partnerRole, <owner>OwnerId, <owner>OwnerName
PropertyList sharing(const QString& owner);
// automatic rescheduling and the linked shortcut
PropertyList automation();
// odysseyId, odysseyOrder, updatedAt, pending, deletedAt
PropertyList membership();

template <typename Step, typename App>
PropertyList ownedLists(const QString& appsName)
{
    return {
        PropertyEntry::toMany<Step>(QStringLiteral("steps"), DeleteRule::Cascade),
        PropertyEntry::toMany<App>(appsName, DeleteRule::Cascade),
        PropertyEntry::toMany<LocalTimeBlock>(QStringLiteral("timeBlocks"), DeleteRule::Cascade),
    };
}

PropertyList goalTaskHead(const QString& owner);

// Entries added after the first layout, at the end of every list that
// carries them, so a store made before holds the same columns in the same
// order and takes the new ones at the end: the zone a series was made in.
PropertyList laterEntries();

// The 61 entries of a goal or a task; `owner` is "goal" or "task".
template <typename Step, typename App>
PropertyList goalTaskEntries(const QString& owner, const QString& appsName)
{
    return goalTaskHead(owner) + ownedLists<Step, App>(appsName) + laterEntries();
}

PropertyList eventHead(const QString& owner);

// The 63 entries of an event or an appointment; `owner` is "event" or "appointment".
template <typename Step, typename App>
PropertyList eventEntries(const QString& owner, const QString& appsName)
{
    return eventHead(owner) + ownedLists<Step, App>(appsName) + laterEntries();
}

} // namespace ScheduleFieldSet

// Positions of the goal's and the task's list.
struct GoalTaskPositions
{
    enum Property {
        LocalId,
        Title,
        Desc,
        StartDate,
        Priority,
        Difficulty,
        TargetDate,
        NextDueDay,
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
        SeriesId,
        OccurrenceIndex,
        ManualRank,
        PriorityRank,
        DueDateRank,
        CategoryId,
        CategoryName,
        PartnerUserId,
        PartnerName,
        PartnerEmail,
        TimeOfDayType,
        CustomStartTime,
        CustomEndTime,
        BlockTimes,
        IsShared,
        PartnerRole,
        OwnerId,
        OwnerName,
        AutoRescheduleEnabled,
        AutoRescheduleStrategy,
        AutoRescheduleOnMiss,
        AutoRescheduleBufferDays,
        IsAutoScheduled,
        ShortcutName,
        ShortcutEnabled,
        StartedAt,
        CompletedAt,
        OdysseyId,
        OdysseyOrder,
        UpdatedAt,
        Pending,
        DeletedAt,
        Status,
        Steps,
        Apps,
        TimeBlocks,
        RepeatsTimeZone
    };
};

// Positions of the event's and the appointment's list.
struct EventPositions
{
    enum Property {
        LocalId,
        Title,
        Desc,
        Location,
        Attendees,
        StartDate,
        Priority,
        Difficulty,
        TargetDate,
        NextDueDay,
        Status,
        LifecycleStatus,
        OriginalStartDate,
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
        SeriesId,
        OccurrenceIndex,
        ManualRank,
        PriorityRank,
        DueDateRank,
        CategoryId,
        CategoryName,
        PartnerUserId,
        PartnerName,
        PartnerEmail,
        TimeOfDayType,
        CustomStartTime,
        CustomEndTime,
        IsShared,
        PartnerRole,
        OwnerId,
        OwnerName,
        AutoRescheduleEnabled,
        AutoRescheduleStrategy,
        AutoRescheduleOnMiss,
        AutoRescheduleBufferDays,
        IsAutoScheduled,
        ShortcutName,
        ShortcutEnabled,
        ChecklistContributorsOnly,
        OdysseyId,
        OdysseyOrder,
        UpdatedAt,
        Pending,
        DeletedAt,
        Steps,
        Apps,
        TimeBlocks,
        RepeatsTimeZone
    };
};
