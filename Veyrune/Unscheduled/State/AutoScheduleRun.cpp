#include "AutoScheduleRun.h"

#include "UnscheduledCollection.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarFilterRules.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/CalendarSettings.h"
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/ItemKindWords.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/AutoScheduler.h"

namespace AutoScheduleRun {

namespace {

constexpr qint64 DaysAhead = 7;

// The dates come from the sources' table, so that the records with dates
// (most of the store) are not read one by one.
template <typename Record>
QList<Record*> unscheduled(
    const CalendarSources& sources, const UnscheduledCollection::BlockedRecords& blocked)
{
    QList<Record*> chosen;
    for (const auto& entry : sources.scheduleOf<Record>())
        if (!entry.at && UnscheduledCollection::isUnscheduledUndated(*entry.record, blocked))
            chosen.append(entry.record);
    return chosen;
}

// The live records of the kind the changes name, by id.
template <typename Record>
QHash<QUuid, Record*> changedById(ModelContext& context, const QList<Change>& changes)
{
    QVariantList ids;
    for (const Change& change : changes)
        if (ItemKindWords::kindOf(change.type) == itemKindOf<Record>)
            ids.append(change.id);
    QHash<QUuid, Record*> index;
    if (ids.isEmpty())
        return index;
    auto records = context.fetch<Record>({ .predicate = Predicate::isNull(QStringLiteral("deletedAt"))
            && Predicate::inOrAll(QStringLiteral("localId"), ids),
        .sortBy = {},
        .fetchLimit = {} });
    if (!records.ok())
        return index;
    for (Record* record : records.value())
        index.insert(record->localId(), record);
    return index;
}

// From the start of today to the end of the last of the seven days; the
// builder takes in the day its range ends on, so it ends just before the
// midnight after it.
VisibleRange runRange(const QDateTime& now)
{
    const QDateTime first = LocalCalendar::startOfDay(now.toLocalTime().date());
    const QDateTime last = LocalCalendar::addDays(now, DaysAhead);
    return { first, LocalCalendar::startOfDay(last.toLocalTime().date().addDays(1)).addSecs(-1) };
}

// The end of a placed item: its own length, else the default; none for a length that cannot be used.
std::optional<QDateTime> endOf(
    const SchedulableItem& item, const QDateTime& start, qint64 defaultMinutes, const QTimeZone& zone)
{
    // A length of zero or less is no length.
    if (!item.targetDurationValue() || *item.targetDurationValue() <= 0 || !item.targetDurationUnit())
        return durationEnd(start, defaultMinutes, QStringLiteral("minutes"), zone);
    return durationEnd(start, item.targetDurationValue(), item.targetDurationUnit(), zone);
}

template <typename Record>
void place(Record& record, const QString& type, const QDateTime& start, qint64 defaultMinutes,
    const QTimeZone& zone, QList<Change>& changes)
{
    Change change { record.localId(), type, record.startDate(), record.targetDate(), start,
        record.targetDate() };
    record.setStartDate(start);
    record.setIsAutoScheduled(true);
    if (!record.targetDate()) {
        record.setTargetDate(endOf(record, start, defaultMinutes, zone));
        change.writtenTargetDate = record.targetDate();
    }
    record.setUpdatedAt(Clock::now());
    record.setPending(true);
    changes.append(change);
    // One line per placed item: formatted only when lines go anywhere.
    if (!Log::isEnabled())
        return;
    const QDateTime local = start.toLocalTime();
    Log::write(QStringLiteral("Auto-Scheduled %1: %2, Time: %3, Hour: %4, Minute: %5")
                   .arg(ItemKinds::title(itemKindOf<Record>), record.title(), dateDescription(start))
                   .arg(local.time().hour())
                   .arg(local.time().minute()));
}

template <typename Record>
bool putBack(const QHash<QUuid, Record*>& records, const Change& change)
{
    Record* record = records.value(change.id);
    if (!record || record->startDate() != change.writtenStartDate
        || record->targetDate() != change.writtenTargetDate)
        return false;
    record->setStartDate(change.originalStartDate);
    record->setTargetDate(change.originalTargetDate);
    record->setIsAutoScheduled(false);
    record->setUpdatedAt(Clock::now());
    record->setPending(true);
    return true;
}

// Sleep, the unavailable blocks and the dated goals, tasks, events and
// appointments (a split one by its blocks) take time; a habit, a reminder, an
// odyssey, a step or a holiday leaves its time free for a placed item.
bool takesTime(const CalendarEventItem& item)
{
    using Case = CalendarEventItem::Case;
    switch (item.itemCase()) {
    case Case::goal:
    case Case::task:
    case Case::event:
    case Case::appointment:
    case Case::sleepBlock:
    case Case::unavailableBlock:
        return true;
    default:
        return false;
    }
}

} // namespace

QList<CalendarEventItem> busyItems(
    const CalendarSources& sources, const UserDefaults& settings, ModelContext& context, const QDateTime& now)
{
    const VisibleRange range = runRange(now);
    const CalendarItemBuilder builder(
        sources, CalendarColors::read(sources.categories, context), CalendarSettings::fromSettings(settings));
    QList<CalendarEventItem> items = builder.build(range, CalendarFilterSelection::everything());
    items.removeIf([](const CalendarEventItem& item) { return !takesTime(item); });
    return items;
}

Outcome run(const StoreWrite& writer, const CalendarSources& listed, const UserDefaults& settings,
    const QDateTime& now)
{
    ModelContext& context = writer.context();
    const AutoSchedulingPreferences preferences = AutoSchedulingPreferences::fromSettings(settings);
    const UnscheduledCollection::BlockedRecords blocked(listed.timeBlocks);
    const QList<LocalTask*> tasks = unscheduled<LocalTask>(listed, blocked);
    const QList<LocalGoal*> goals = unscheduled<LocalGoal>(listed, blocked);
    const CalendarSources days = CalendarSources::fetchTakenTime(context, runRange(now));
    const QList<ScheduledResult> results
        = AutoScheduler(preferences)
              .schedule(tasks, goals, busyItems(days, settings, context, now), now, DaysAhead);
    Outcome outcome;
    outcome.candidateCount = tasks.size() + goals.size();
    if (results.isEmpty())
        return outcome;
    outcome.scheduledCount = results.size();
    // The zone once for the run: finding the system's zone is a lookup each time.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const ScheduledResult& result : results) {
        const QDateTime start = result.timeSlot.startTime;
        // The placed items are the live records handed in above.
        if (auto* task = dynamic_cast<LocalTask*>(result.item))
            place(*task, QStringLiteral("task"), start, preferences.defaultTaskDurationMinutes, zone,
                outcome.changes);
        else if (auto* goal = dynamic_cast<LocalGoal*>(result.item))
            place(*goal, QStringLiteral("goal"), start, preferences.defaultTaskDurationMinutes, zone,
                outcome.changes);
    }
    outcome.written = writer.save();
    if (!outcome.written.isSaved()) {
        // Rolled back: nothing was placed, so there is nothing to undo.
        outcome.scheduledCount = 0;
        outcome.changes.clear();
    }
    return outcome;
}

Undone undo(const StoreWrite& writer, const QList<Change>& changes)
{
    const QHash<QUuid, LocalTask*> tasks = changedById<LocalTask>(writer.context(), changes);
    const QHash<QUuid, LocalGoal*> goals = changedById<LocalGoal>(writer.context(), changes);
    Undone undone;
    undone.written = writer.write([&] {
        for (const Change& change : changes) {
            const bool done = ItemKindWords::kindOf(change.type) == ItemKind::task ? putBack(tasks, change)
                                                                                   : putBack(goals, change);
            undone.restored += done ? 1 : 0;
        }
        return undone.restored > 0;
    });
    if (!undone.written.isSaved())
        undone.restored = 0;
    return undone;
}

} // namespace AutoScheduleRun
