#pragma once

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

struct CalendarSources;
class ModelContext;
class UserDefaults;

// "Auto-Schedule All": every unscheduled task and goal placed into free time
// of the coming seven days, around the calendar's own items for those days
// (sleep, unavailable periods, scheduled records and steps, habit entries,
// time blocks), written into the store with one save, and recorded so that
// it can be undone.
namespace AutoScheduleRun {

// What the run changed on one item: the dates before and the dates it wrote.
struct Change
{
    QUuid id;
    // "task" or "goal".
    QString type;
    std::optional<QDateTime> originalStartDate;
    std::optional<QDateTime> originalTargetDate;
    std::optional<QDateTime> writtenStartDate;
    std::optional<QDateTime> writtenTargetDate;
};

struct Outcome
{
    // The tasks and goals handed to the scheduler.
    qsizetype candidateCount = 0;
    // Every placement the scheduler returned.
    qsizetype scheduledCount = 0;
    // Empty unless the run was saved.
    QList<Change> changes;
    // The run's save: nothing when nothing was placed; failed leaves every item as it was.
    Written written = Written::nothing();
};

// The taken time of [now, now + 7 days): the calendar's sleep, unavailable
// blocks, goals, tasks, events and appointments of every day it touches.
QList<CalendarEventItem> busyItems(const CalendarSources& sources, const UserDefaults& settings,
    ModelContext& context, const QDateTime& now);

// Places, writes and saves through the write path. `listed` holds the
// panel's records as read at its last refresh (any sources that hold every
// unscheduled task and goal and their blocks will do); the taken time is
// read from the store for the seven days alone.
Outcome run(const StoreWrite& writer, const CalendarSources& listed, const UserDefaults& settings,
    const QDateTime& now);

struct Undone
{
    // How many were put back.
    qsizetype restored = 0;
    Written written = Written::nothing();
};

// Puts back the dates of every changed item whose dates are still the ones
// the run wrote; an item moved, edited or deleted since is left alone. The
// items are read from the store by their ids.
Undone undo(const StoreWrite& writer, const QList<Change>& changes);

} // namespace AutoScheduleRun
