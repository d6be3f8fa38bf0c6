#pragma once

#include "AutoSchedulingPreferences.h"
#include "ScheduledResult.h"
#include "TimeSlot.h"

#include <QList>
#include <QTimeZone>

#include <optional>

class CalendarEventItem;
class LocalGoal;
class LocalTask;
class SchedulableItem;
struct FreeSlot;
struct ItemTraits;

// Places unscheduled tasks and goals into free weekday time between the wake
// and bed times of the coming days. It only computes: it reads items and the
// calendar's busy items and returns placements, which its caller applies.
// Days, hours and weekdays are those of its time zone. It keeps no state
// between calls; the unscheduled items panel makes a fresh one for each run.
class AutoScheduler
{
public:
    explicit AutoScheduler(
        AutoSchedulingPreferences preferences, QTimeZone timeZone = QTimeZone::systemTimeZone());

    const AutoSchedulingPreferences& preferences() const { return m_preferences; }
    const QTimeZone& timeZone() const { return m_timeZone; }

    // The run: tasks before goals, each in priority order, each into the best
    // free slot between `searchStart` and its target date's end (or `daysAhead`
    // days on), never on a start an earlier placement of the run took.
    QList<ScheduledResult> schedule(const QList<LocalTask*>& tasks, const QList<LocalGoal*>& goals,
        const QList<CalendarEventItem>& existingItems, const QDateTime& searchStart, qint64 daysAhead) const;

    // The free slots of at least 30 minutes, weekdays only, from the day holding
    // `startDate` through the day holding `endDate`, around the busy items.
    QList<TimeSlot> findAvailableSlots(const QDateTime& startDate, const QDateTime& endDate,
        const QList<CalendarEventItem>& existingItems) const;
    // The gaps of at least 30 minutes that the busy items leave in one window.
    QList<TimeSlot> findGapSlots(const QDateTime& windowStart, const QDateTime& windowEnd,
        const QList<CalendarEventItem>& busyItems) const;

    double scoreSlot(const TimeSlot& slot, const SchedulableItem& item, qint64 durationMinutes) const;
    static bool hourMatchesTimeOfDay(const QString& timeOfDay, int hour);
    // The best slot long enough for the item, cut to its duration plus the buffer.
    std::optional<TimeSlot> findBestSlot(const SchedulableItem& item, const QList<TimeSlot>& slots) const;

    // The item's duration in whole minutes, always above zero.
    qint64 durationMinutes(const SchedulableItem& item) const;
    // Priority order, 1 first; a missing priority counts as 5.
    static bool compareTaskPriority(const LocalTask& a, const LocalTask& b);
    static bool compareGoalPriority(const LocalGoal& a, const LocalGoal& b);

private:
    double score(const FreeSlot& slot, const ItemTraits& item, qint64 durationMinutes) const;
    // The candidate of highest score, the earliest among equals; every candidate is scored.
    std::optional<TimeSlot> choose(
        const QList<const FreeSlot*>& candidates, const SchedulableItem& item, qint64 durationMinutes) const;
    FreeSlot freeSlot(const TimeSlot& slot, const QDateTime& now) const;
    ItemTraits traitsOf(const SchedulableItem& item) const;

    AutoSchedulingPreferences m_preferences;
    QTimeZone m_timeZone;
};
