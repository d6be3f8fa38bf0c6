#include "CalendarSources.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalAppointmentTag.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitTag.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyTag.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderTag.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

// Live rows that `also` holds, newest edit first.
template <typename T>
QList<T*> liveRows(ModelContext& context, const Predicate& also = Predicate::all())
{
    auto rows = context.fetch<T>({ .predicate = Predicate::isNull(QStringLiteral("deletedAt")) && also,
        .sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } },
        .fetchLimit = {} });
    return rows.ok() ? rows.value() : QList<T*> {};
}

Predicate within(const QString& key, const QDateTime& from, const QDateTime& to)
{
    return Predicate::greaterOrEqual(key, from) && Predicate::lessOrEqual(key, to);
}

// The parents of the steps that start in the range or fall due on one of its
// days (a day a little wider than the range's instants, in any zone: the
// builder tells the days exactly), and of the held steps.
template <typename Step>
void addStepParents(StoreReader& reader, const VisibleRange& range, const Predicate& held, QSet<QUuid>& ids,
    const QString& parentKey)
{
    const Predicate dated = within(QStringLiteral("startDate"), range.start, range.end)
        || within(QStringLiteral("dueDate"), range.start.addDays(-2), range.end.addDays(2)) || held;
    // A failed read shows no steps, as a failed fetch shows no records.
    (void)reader.readValues(Step::entityDescription(), dated, { parentKey },
        [&ids](const QVariantList& row) { ids.insert(row.front().toUuid()); });
}

// The tags of `records`, each record's in the order its links were stored. Only the links of
// the records read are looked up, through the index on their parent, and as values: a store
// with years of tagged items would otherwise make an object of every link at each rebuild.
template <typename Link, typename Record>
void addTags(StoreReader& reader, const QList<Record*>& records, const QString& parentKey,
    QHash<QUuid, QList<QUuid>>& tags, const QList<LoneRow>& lone = {})
{
    if (records.isEmpty() && lone.isEmpty())
        return;
    QSet<QUuid> ids;
    ids.reserve(records.size() + lone.size());
    for (const Record* record : records)
        ids.insert(record->localId());
    for (const LoneRow& row : lone)
        ids.insert(row.id);
    // A failed read shows the items untagged, as a failed fetch shows no records.
    (void)reader.readValues(Link::entityDescription(), Predicate::inIdsOrAll(parentKey, ids),
        { parentKey, QStringLiteral("tagId") }, { { parentKey, Qt::AscendingOrder } }, std::nullopt, 0,
        [&tags](const QVariantList& row) { tags[row.front().toUuid()].append(row.back().toUuid()); });
}

void addAllTags(StoreReader& reader, CalendarSources& sources)
{
    auto& tags = sources.tagsByItem;
    const auto lone = [&sources]<typename Record>(
                          Record*) { return sources.loneRows.value(Record::entityDescription().name()); };
    addTags<LocalGoalTag>(
        reader, sources.goals, QStringLiteral("goalId"), tags, lone(static_cast<LocalGoal*>(nullptr)));
    addTags<LocalTaskTag>(
        reader, sources.tasks, QStringLiteral("taskId"), tags, lone(static_cast<LocalTask*>(nullptr)));
    addTags<LocalEventTag>(
        reader, sources.events, QStringLiteral("eventId"), tags, lone(static_cast<LocalEvent*>(nullptr)));
    addTags<LocalAppointmentTag>(reader, sources.appointments, QStringLiteral("appointmentId"), tags,
        lone(static_cast<LocalAppointment*>(nullptr)));
    addTags<LocalHabitTag>(reader, sources.habits, QStringLiteral("habitId"), tags);
    addTags<LocalOdysseyTag>(reader, sources.odysseys, QStringLiteral("odysseyId"), tags);
    addTags<LocalReminderTag>(reader, sources.reminders, QStringLiteral("reminderId"), tags);
}

} // namespace

Predicate namedAmong(const QSet<QUuid>& ids)
{
    return Predicate::inIdsOrAll(QStringLiteral("localId"), ids);
}

Predicate anchoredIn(const std::function<Predicate(const QString& key)>& within)
{
    const QString start = QStringLiteral("startDate");
    // "No start" is asked as "not one that has a start", which is the same rows but no
    // index can serve: SQLite then finds them by the target's index, and not by the
    // start's, which holds every record without a start (most of a store) under null.
    return within(start) || (!Predicate::isNotNull(start) && within(QStringLiteral("targetDate")));
}

// The models whose saves change what the calendar shows.
const QSet<QString>& CalendarSources::watchedEntities()
{
    static const QSet<QString> names { QStringLiteral("LocalGoal"), QStringLiteral("LocalTask"),
        QStringLiteral("LocalEvent"), QStringLiteral("LocalAppointment"), QStringLiteral("LocalReminder"),
        QStringLiteral("LocalHabit"), QStringLiteral("LocalOdyssey"), QStringLiteral("LocalTimeBlock"),
        QStringLiteral("LocalStep"), QStringLiteral("LocalTaskStep"), QStringLiteral("LocalEventStep"),
        QStringLiteral("LocalAppointmentStep"), QStringLiteral("LocalCategory"),
        QStringLiteral("LocalEntityTypeColor"), QStringLiteral("LocalGoalTag"),
        QStringLiteral("LocalTaskTag"), QStringLiteral("LocalEventTag"),
        QStringLiteral("LocalAppointmentTag"), QStringLiteral("LocalHabitTag"),
        QStringLiteral("LocalOdysseyTag"), QStringLiteral("LocalReminderTag") };
    return names;
}

CalendarSources CalendarSources::fetch(ModelContext& context)
{
    CalendarSources sources;
    sources.goals = liveRows<LocalGoal>(context);
    sources.tasks = liveRows<LocalTask>(context);
    sources.events = liveRows<LocalEvent>(context);
    sources.appointments = liveRows<LocalAppointment>(context);
    sources.reminders = liveRows<LocalReminder>(context);
    sources.habits = liveRows<LocalHabit>(context);
    sources.odysseys = liveRows<LocalOdyssey>(context);
    auto blocks = context.fetch<LocalTimeBlock>({ .predicate = {},
        .sortBy = { { QStringLiteral("startDate"), Qt::AscendingOrder } },
        .fetchLimit = {} });
    sources.timeBlocks = blocks.ok() ? blocks.value() : QList<LocalTimeBlock*> {};
    auto categories = context.fetch<LocalCategory>();
    sources.categories = categories.ok() ? categories.value() : QList<LocalCategory*> {};
    addAllTags(context.reader(), sources);
    return sources;
}

namespace {

// The records, steps' parents and blocks of the range read; the other kinds, the categories and the
// tags only when `everyKind`.
CalendarSources rangeRead(ModelContext& context, const VisibleRange& range, const QList<QUuid>& held,
    bool everyKind, const QHash<QString, Predicate>& records = {}, QHash<QString, QList<LoneRow>> lone = {})
{
    CalendarSources sources;
    sources.loneRows = std::move(lone);
    const QSet<QUuid> heldIds(held.cbegin(), held.cend());
    const Predicate heldRows = namedAmong(heldIds);
    auto blocks = context.fetch<LocalTimeBlock>(
        { .predicate = Predicate::lessOrEqual(QStringLiteral("startDate"), range.end)
                && Predicate::greaterOrEqual(QStringLiteral("endDate"), range.start),
            .sortBy = { { QStringLiteral("startDate"), Qt::AscendingOrder } },
            .fetchLimit = {} });
    sources.timeBlocks = blocks.ok() ? blocks.value() : QList<LocalTimeBlock*> {};
    // A block names its record or its step; a step is found through its parent.
    QSet<QUuid> named = heldIds;
    for (const LocalTimeBlock* block : std::as_const(sources.timeBlocks))
        named.insert(block->entityId());
    const Predicate namedRows = namedAmong(named);
    addStepParents<LocalStep>(context.reader(), range, namedRows, named, QStringLiteral("goalId"));
    addStepParents<LocalTaskStep>(context.reader(), range, namedRows, named, QStringLiteral("taskId"));
    addStepParents<LocalEventStep>(context.reader(), range, namedRows, named, QStringLiteral("eventId"));
    addStepParents<LocalAppointmentStep>(
        context.reader(), range, namedRows, named, QStringLiteral("appointmentId"));
    const Predicate dated
        = anchoredIn([&range](const QString& key) { return within(key, range.start, range.end); })
        || Predicate::equal(QStringLiteral("repeatsEnabled"), true) || namedAmong(named);
    const auto kept = [&](const QString& model) {
        const auto narrowed = records.constFind(model);
        if (narrowed == records.cend())
            return dated;
        return dated && (heldIds.isEmpty() ? *narrowed : *narrowed || heldRows);
    };
    sources.goals = liveRows<LocalGoal>(context, kept(QStringLiteral("LocalGoal")));
    sources.tasks = liveRows<LocalTask>(context, kept(QStringLiteral("LocalTask")));
    sources.events = liveRows<LocalEvent>(context, kept(QStringLiteral("LocalEvent")));
    sources.appointments = liveRows<LocalAppointment>(context, kept(QStringLiteral("LocalAppointment")));
    if (!everyKind)
        return sources;
    sources.reminders = liveRows<LocalReminder>(
        context, within(QStringLiteral("targetDate"), range.start, range.end) || heldRows);
    // A habit shows on every day from its start on, so one that starts after the range (or
    // has no start) shows nothing in it.
    sources.habits = liveRows<LocalHabit>(
        context, Predicate::lessOrEqual(QStringLiteral("startDate"), range.end) || heldRows);
    sources.odysseys = liveRows<LocalOdyssey>(
        context, within(QStringLiteral("startDate"), range.start, range.end) || namedAmong(named));
    auto categories = context.fetch<LocalCategory>();
    sources.categories = categories.ok() ? categories.value() : QList<LocalCategory*> {};
    addAllTags(context.reader(), sources);
    return sources;
}

} // namespace

CalendarSources CalendarSources::fetch(
    ModelContext& context, const VisibleRange& range, const QList<QUuid>& held)
{
    return rangeRead(context, range, held, true);
}

CalendarSources CalendarSources::fetchTakenTime(ModelContext& context, const VisibleRange& range)
{
    return rangeRead(context, range, {}, false);
}

CalendarSources CalendarSources::fetchNarrowed(ModelContext& context, const VisibleRange& range,
    const QHash<QString, Predicate>& records, QHash<QString, QList<LoneRow>> lone, const QList<QUuid>& held)
{
    return rangeRead(context, range, held, true, records, std::move(lone));
}
