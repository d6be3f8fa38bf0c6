#pragma once

#include "LoneRecords.h"
#include "ScheduleColumn.h"
#include "VisibleRange.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <type_traits>

class LocalAppointment;
class LocalCategory;
class LocalEvent;
class LocalGoal;
class LocalHabit;
class LocalOdyssey;
class LocalReminder;
class LocalTask;
class LocalTimeBlock;
class ModelContext;
class Predicate;

// What the calendar builds its items from: the live records (none soft
// deleted), newest edit first, the blocks by start, and those records' tags.
struct CalendarSources
{
    QList<LocalGoal*> goals;
    QList<LocalTask*> tasks;
    QList<LocalEvent*> events;
    QList<LocalAppointment*> appointments;
    QList<LocalReminder*> reminders;
    QList<LocalHabit*> habits;
    QList<LocalOdyssey*> odysseys;
    QList<LocalTimeBlock*> timeBlocks;
    QList<LocalCategory*> categories;
    // The tag ids of each record, by the record's id.
    QHash<QUuid, QList<QUuid>> tagsByItem;
    // Goals, tasks, events and appointments read as the values their items show, not as
    // objects (see LoneRecords), by the model's name, newest edit first; none of them is
    // among the records above.
    QHash<QString, QList<LoneRow>> loneRows;
    // Shared by copies, which read the same lists.
    std::shared_ptr<ScheduleColumns> schedule = std::make_shared<ScheduleColumns>();

    // The live records of one model, for code written once over the families.
    template <typename Record>
    QList<Record*>& recordsOf()
    {
        return listOf<Record>(*this);
    }

    template <typename Record>
    const QList<Record*>& recordsOf() const
    {
        return listOf<Record>(*this);
    }

    // The dates of the live records of a goal, task, event or appointment
    // model, as they hold them now, in the records' order.
    template <typename Record>
    const std::vector<typename ScheduleColumn<Record>::Entry>& scheduleOf() const
    {
        return std::get<ScheduleColumn<Record>>(*schedule).of(recordsOf<Record>());
    }

    // Everything the calendar shows, read from the store as it stands now.
    static CalendarSources fetch(ModelContext& context);
    // What can make an item in `range`, read from the store as it stands now:
    // the records that start there or repeat, the parents of steps that start
    // or fall due there, the blocks that meet it and their owners; besides
    // them the records (or steps, with their parents) named in `held`, as a
    // drop from elsewhere names one the range does not show. The habits that
    // start before the range ends; the categories whole.
    static CalendarSources fetch(
        ModelContext& context, const VisibleRange& range, const QList<QUuid>& held = {});
    // Of that, only what can take time in `range`: the goals, tasks, events,
    // appointments and blocks; no reminders, habits or odysseys, which never
    // fill a slot, and neither categories nor tags, which only colour and
    // name what is shown.
    static CalendarSources fetchTakenTime(ModelContext& context, const VisibleRange& range);
    // What fetch(context, range) reads, of the goals, tasks, events and appointments only those
    // `records` keeps (by the model's name; a model it does not name whole): the year's marks
    // count the others in the store, and the month hands on the few it shows as `lone`'s rows,
    // whose tags are read with the records'.
    // The records of `held` are read whole wherever they are dated.
    static CalendarSources fetchNarrowed(ModelContext& context, const VisibleRange& range,
        const QHash<QString, Predicate>& records, QHash<QString, QList<LoneRow>> lone = {},
        const QList<QUuid>& held = {});
    // The models whose saves change what the calendar shows.
    static const QSet<QString>& watchedEntities();

private:
    // The one table of models and lists, const or not as `sources` is.
    template <typename Record, typename Sources>
    static auto& listOf(Sources& sources)
    {
        if constexpr (std::is_same_v<Record, LocalGoal>)
            return sources.goals;
        else if constexpr (std::is_same_v<Record, LocalTask>)
            return sources.tasks;
        else if constexpr (std::is_same_v<Record, LocalEvent>)
            return sources.events;
        else if constexpr (std::is_same_v<Record, LocalAppointment>)
            return sources.appointments;
        else if constexpr (std::is_same_v<Record, LocalReminder>)
            return sources.reminders;
        else if constexpr (std::is_same_v<Record, LocalHabit>)
            return sources.habits;
        else
            return sources.odysseys;
    }
};

// The rows whose `localId` is one of `ids` (`Predicate::inOrAll`).
Predicate namedAmong(const QSet<QUuid>& ids);

// The records whose own item stands in a span, `within` being the span's test of one
// date: by their start, else (no start) by their target.
Predicate anchoredIn(const std::function<Predicate(const QString& key)>& within);

// The record of `records` with that `localId`, or nullptr.
template <typename Record>
Record* recordWithId(const QList<Record*>& records, const QUuid& id)
{
    for (Record* record : records)
        if (record->localId() == id)
            return record;
    return nullptr;
}
