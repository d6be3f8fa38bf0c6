#include "Veyrune/Timeline/State/TimelineDays.h"
#include "Veyrune/Timeline/State/TimelineKindRules.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/CalendarSettings.h"
#include "Veyrune/Calendar/State/PeriodItems.h"
#include "Veyrune/Calendar/State/RecordTraits.h"
#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/TextCase.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using Case = CalendarEventItem::Case;

template <typename T>
QList<T*> rowsWhere(ModelContext& context, const Predicate& predicate)
{
    auto rows = context.fetch<T>({ .predicate = predicate, .sortBy = {}, .fetchLimit = {} });
    return rows.ok() ? rows.value() : QList<T*> {};
}

template <typename T>
QList<T*> allRows(ModelContext& context)
{
    return rowsWhere<T>(context, Predicate::all());
}

// The days a build shows, from the start of the first to the end of the last.
struct Window
{
    QDateTime from;
    QDateTime to;

    Predicate holds(const QString& key) const
    {
        return Predicate::greaterOrEqual(key, from) && Predicate::less(key, to);
    }
};

// A record's own item stands at its start, else at its target: it shows when
// that falls in the window, or when one of the window's blocks or steps is its.
Predicate anchoredOrNamed(const Window& window, const QSet<QUuid>& ids)
{
    return anchoredIn([&window](const QString& key) { return window.holds(key); }) || namedAmong(ids);
}

bool isFinishedStatus(const std::optional<QString>& status)
{
    if (!status)
        return false;
    return isInAnyCase(*status, u"done") || isInAnyCase(*status, u"completed")
        || isInAnyCase(*status, u"complete");
}

// Goals and tasks drop out when done; events and appointments only when deleted.
template <typename Record>
bool isShown(const Record& record)
{
    if (record.deletedAt())
        return false;
    if constexpr (TimelineKindRules<itemKindOf<Record>>::finishedWhenDone)
        return !record.completedAt() && !isFinishedStatus(record.status());
    return true;
}

// A record a step may hang from, with the field its step items take from it.
template <typename Record>
struct Parent
{
    const Record* record = nullptr;
    std::optional<QUuid> categoryId;
};

template <typename Record>
using ParentIndex = QHash<QUuid, Parent<Record>>;

// One pass over a kind's records gives both the shown ones and the index of
// parents: each record's fields are read while it is at hand, not again from
// every step hanging from it.
template <typename Record>
void readRecords(const QList<Record*>& rows, QList<Record*>& shown, ParentIndex<Record>& parents)
{
    parents.reserve(rows.size());
    for (Record* row : rows) {
        parents.insert(row->localId(), { row, row->categoryId() });
        if (isShown(*row))
            shown.append(row);
    }
}

// The calendar names a lone block by its record alone; the panel numbers
// every block it shows, a single one "(1/1)".
CalendarEventItem numbered(CalendarEventItem item, const LocalTimeBlock& block)
{
    if (block.totalBlocks() >= 2)
        return item;
    QString title
        = item.title() + QStringLiteral(" (%1/%2)").arg(block.blockIndex()).arg(block.totalBlocks());
    return std::move(item).withTitle(std::move(title));
}

QColor faded(QColor color)
{
    color.setAlphaF(color.alphaF() * 0.7);
    return color;
}

// What one build reads from the store, with its indexes made once.
struct Snapshot
{
    // The records whose own items and blocks show.
    CalendarSources shown;
    // Every goal, task, event and appointment by id: an open step shows whatever its parent's state.
    ParentIndex<LocalGoal> goalParents;
    ParentIndex<LocalTask> taskParents;
    ParentIndex<LocalEvent> eventParents;
    ParentIndex<LocalAppointment> appointmentParents;
    QList<LocalStep*> goalSteps;
    QList<LocalTaskStep*> taskSteps;
    QList<LocalEventStep*> eventSteps;
    QList<LocalAppointmentStep*> appointmentSteps;
    QHash<QUuid, QList<const LocalTimeBlock*>> blocksByEntity;
    qsizetype blockCount = 0;
    CalendarSettings settings;
};

// Every record is visited once for all the days: each of its blocks and its
// anchor go to the day they start in. All days' items go to one list in the
// order of the kinds, which the caller orders by start once: a week holds
// thousands of large items, and each extra list of them is megabytes written.
class DayAssembly
{
public:
    DayAssembly(const Snapshot& snapshot, const CalendarColors& colors, const QTimeZone& zone)
        : m_snapshot(snapshot)
        , m_colors(colors)
        , m_zone(zone)
    { }

    // The items of the days holding `days`, ordered by start.
    QList<CalendarEventItem> items(const QList<QDateTime>& days)
    {
        for (const QDateTime& day : days) {
            const QDateTime start = LocalCalendar::startOfDay(day.toTimeZone(m_zone).date(), m_zone);
            const QDateTime next = LocalCalendar::addDays(start, 1, m_zone);
            m_windows.append({ start, next.isValid() ? next : start });
            m_bounds.append({ start.toMSecsSinceEpoch(), m_windows.last().end.toMSecsSinceEpoch() });
        }
        m_scheduled = QList<bool>(m_windows.size(), false);
        // Room for everything that may show, taken once: a list that grows
        // moves its items into fresh memory each time.
        const qsizetype periods = m_windows.size() * (2 + m_snapshot.settings.unavailableBlocks.size());
        m_items.reserve(m_snapshot.blockCount + m_snapshot.shown.goals.size() + m_snapshot.shown.tasks.size()
            + m_snapshot.shown.events.size() + m_snapshot.shown.appointments.size()
            + m_snapshot.shown.reminders.size() + m_snapshot.shown.odysseys.size()
            + m_snapshot.goalSteps.size() + m_snapshot.taskSteps.size() + m_snapshot.eventSteps.size()
            + m_snapshot.appointmentSteps.size() + periods);
        appendRecords(m_snapshot.shown.goals, true);
        appendRecords(m_snapshot.shown.tasks, true);
        appendRecords(m_snapshot.shown.events, false);
        appendRecords(m_snapshot.shown.appointments, false);
        appendReminders();
        appendOdysseys();
        appendSteps(m_snapshot.goalSteps, m_snapshot.goalParents);
        appendSteps(m_snapshot.taskSteps, m_snapshot.taskParents);
        appendSteps(m_snapshot.eventSteps, m_snapshot.eventParents);
        appendSteps(m_snapshot.appointmentSteps, m_snapshot.appointmentParents);
        for (qsizetype d = 0; d < m_windows.size(); ++d) {
            appendSleep(d);
            const QDateTime& start = m_windows[d].start;
            m_items += unavailableItems(m_snapshot.settings.unavailableBlocks, { start, start }, m_zone);
        }
        TimelineDays::sortByStart(m_items);
        // The room was taken for everything that may show, but a store with a
        // long history shows a small part of it, and the panel keeps the list.
        if (m_items.capacity() > 2 * m_items.size())
            m_items.squeeze();
        return std::move(m_items);
    }

private:
    // The day an instant starts in; -1 outside every day. Compared as
    // milliseconds: a date with a time zone is costly to compare.
    qsizetype dayOf(const QDateTime& time) const
    {
        const qint64 at = time.toMSecsSinceEpoch();
        for (qsizetype d = 0; d < m_bounds.size(); ++d)
            if (at >= m_bounds[d].first && at < m_bounds[d].second)
                return d;
        return -1;
    }

    // Block items through the calendar's rules, over sources of the one
    // record (its owner is known here: no search of every record per block).
    // The days that got one are set in `m_scheduled`.
    template <typename Record>
    void appendBlocks(const Record& owner, const QUuid& entity, TimeBlockOwner::Kind kind)
    {
        std::fill(m_scheduled.begin(), m_scheduled.end(), false);
        const auto blocks = m_snapshot.blocksByEntity.constFind(entity);
        if (blocks == m_snapshot.blocksByEntity.cend())
            return;
        std::optional<CalendarSources> sources;
        std::optional<CalendarItemBuilder> builder;
        for (const LocalTimeBlock* block : *blocks) {
            if (TimeBlockOwner::kindOf(block->entityType()) != kind)
                continue;
            const qsizetype day = dayOf(block->startDate());
            if (day < 0)
                continue;
            m_scheduled[day] = true;
            if (!builder) {
                sources = sourcesOf(owner);
                builder.emplace(*sources, m_colors, m_snapshot.settings, m_zone);
            }
            if (auto item = builder->timeBlockItem(*block, m_windows[day]))
                m_items.append(numbered(std::move(*item), *block));
        }
    }

    template <typename Record>
    static CalendarSources sourcesOf(const Record& owner)
    {
        CalendarSources sources;
        sources.recordsOf<Record>() = { const_cast<Record*>(&owner) };
        return sources;
    }

    // The own item on its anchor's day, unless blocks schedule the record that
    // day (`scheduledByBlocks`: as `appendBlocks` just marked them).
    template <typename Make>
    void appendOwn(const std::optional<QDateTime>& anchor, bool scheduledByBlocks, Make make)
    {
        if (!anchor)
            return;
        const qsizetype day = dayOf(*anchor);
        if (day >= 0 && !(scheduledByBlocks && m_scheduled[day]))
            m_items.append(make());
    }

    template <typename Record>
    void appendRecords(const QList<Record*>& records, bool scheduledByBlocks)
    {
        constexpr TimeBlockOwner::Kind kind = TimeBlockOwner::kindOfModel<Record>;
        // Found once per kind: an item without a category colour takes it.
        const QColor kindColor = m_colors.entityTypeColor(kindName<Record>());
        for (const Record* record : records) {
            // Each field is read once: a read goes through the model layer's observed values.
            const QUuid id = record->localId();
            if (scheduledByBlocks)
                appendBlocks(*record, id, kind);
            const std::optional<QDateTime> target = record->targetDate();
            std::optional<QDateTime> anchor = record->startDate();
            if (!anchor)
                anchor = target;
            appendOwn(anchor, scheduledByBlocks, [&] {
                const std::optional<QUuid> category = record->categoryId();
                return CalendarEventItem::ofKind(RecordTraits<Record>::itemCase,
                    { id, record->title(), *anchor, target,
                        m_colors.categoryColor(category).value_or(kindColor), category, {}, false,
                        record->isAutoScheduled(), id });
            });
        }
    }

    void appendReminders()
    {
        for (const LocalReminder* reminder : m_snapshot.shown.reminders)
            appendOwn(reminder->targetDate(), false, [&] {
                return CalendarEventItem::reminder({ reminder->localId(), reminder->title(),
                    reminder->targetDate(), reminder->targetDate().addSecs(60),
                    m_colors.colorFor(reminder->categoryId(), kindName<LocalReminder>()),
                    reminder->categoryId(), {}, false, reminder->isAutoScheduled(), reminder->localId() });
            });
    }

    void appendOdysseys()
    {
        for (const LocalOdyssey* odyssey : m_snapshot.shown.odysseys) {
            appendBlocks(*odyssey, odyssey->localId(), TimeBlockOwner::kindOfModel<LocalOdyssey>);
            appendOwn(odyssey->startDate(), true, [&] {
                return CalendarEventItem::odyssey(
                    { odyssey->localId(), odyssey->title(), *odyssey->startDate(), odyssey->dueDate(),
                        m_colors.colorFor(odyssey->categoryId(), kindName<LocalOdyssey>()),
                        odyssey->categoryId(), {}, false, odyssey->isAutoScheduled(), odyssey->localId() });
            });
        }
    }

    template <typename Step, typename Record>
    void appendSteps(const QList<Step*>& steps, const ParentIndex<Record>& parents)
    {
        constexpr TimeBlockOwner::Kind kind = TimeBlockOwner::kindOfModel<Step>;
        // Found once per kind: a step without a category colour takes it.
        const QColor kindColor = m_colors.entityTypeColor(kindName<Record>());
        for (const Step* step : steps) {
            if (step->completed() || isDeletedStep<Record>(*step))
                continue;
            const auto parent = parents.constFind(step->parentId());
            if (parent == parents.cend())
                continue;
            const QUuid id = step->localId();
            appendBlocks(*parent->record, id, kind);
            const std::optional<QDateTime> start = step->startDate();
            appendOwn(start, true, [&] {
                const QDateTime end
                    = durationEnd(*start, step->targetDurationValue(), step->targetDurationUnit(), m_zone)
                          .value_or(start->addSecs(3600));
                const std::optional<QUuid>& category = parent->categoryId;
                return CalendarEventItem::ofStep(RecordTraits<Record>::stepCase,
                    { id, step->title(), *start, end,
                        faded(m_colors.categoryColor(category).value_or(kindColor)), category, {}, true,
                        parent.key(), id });
            });
        }
    }

    // A night that starts before midnight is split there, so each day shows its own part.
    void appendSleep(qsizetype day)
    {
        const auto wake = parseHourMinute(m_snapshot.settings.wakeTime);
        const auto bed = parseHourMinute(m_snapshot.settings.bedTime);
        if (!wake || !bed)
            return;
        const VisibleRange& window = m_windows[day];
        const QDate date = window.start.toTimeZone(m_zone).date();
        const QDateTime wakeAt = clockOn(date, *wake, m_zone);
        const QDateTime bedAt = clockOn(date, *bed, m_zone);
        if (!wakeAt.isValid() || !bedAt.isValid())
            return;
        const auto sleep = [](const QDateTime& from, const QDateTime& to) {
            return CalendarEventItem::sleepBlock({ QUuid::createUuid(), QStringLiteral("Sleep"), from, to,
                ColorNames::colorFromName(QStringLiteral("gray")) });
        };
        if (bedAt > wakeAt) {
            m_items.append(sleep(bedAt, window.end > window.start ? window.end : bedAt));
            m_items.append(sleep(window.start, wakeAt));
            return;
        }
        m_items.append(sleep(bedAt, wakeAt));
    }

    const Snapshot& m_snapshot;
    const CalendarColors& m_colors;
    QTimeZone m_zone;
    QList<VisibleRange> m_windows;
    QList<std::pair<qint64, qint64>> m_bounds;
    // The days the record last given to `appendBlocks` has a block in.
    QList<bool> m_scheduled;
    QList<CalendarEventItem> m_items;
};

// Steps of one kind that start in the window or own one of its blocks; their
// parents' ids join `parents`.
template <typename Step>
QList<Step*> stepsIn(
    ModelContext& context, const Window& window, const Predicate& blocked, QSet<QUuid>& parents)
{
    QList<Step*> steps = rowsWhere<Step>(context, window.holds(QStringLiteral("startDate")) || blocked);
    for (const Step* step : steps)
        parents.insert(step->parentId());
    return steps;
}

// The store holds years of records and the days show a few: only the rows that
// can make an item in `window` are read, with their steps' parents whatever their state.
Snapshot read(ModelContext& context, const UserDefaults& defaults, const Window& window)
{
    Snapshot snapshot;
    const QList<LocalTimeBlock*> blocks
        = rowsWhere<LocalTimeBlock>(context, window.holds(QStringLiteral("startDate")));
    snapshot.blocksByEntity.reserve(blocks.size());
    QSet<QUuid> blockedIds;
    for (const LocalTimeBlock* block : blocks) {
        snapshot.blocksByEntity[block->entityId()].append(block);
        blockedIds.insert(block->entityId());
        ++snapshot.blockCount;
    }
    const Predicate blocked = namedAmong(blockedIds);
    QSet<QUuid> parents;
    snapshot.goalSteps = stepsIn<LocalStep>(context, window, blocked, parents);
    snapshot.taskSteps = stepsIn<LocalTaskStep>(context, window, blocked, parents);
    snapshot.eventSteps = stepsIn<LocalEventStep>(context, window, blocked, parents);
    snapshot.appointmentSteps = stepsIn<LocalAppointmentStep>(context, window, blocked, parents);
    const Predicate records = anchoredOrNamed(window, parents + blockedIds);
    readRecords(rowsWhere<LocalGoal>(context, records), snapshot.shown.goals, snapshot.goalParents);
    readRecords(rowsWhere<LocalTask>(context, records), snapshot.shown.tasks, snapshot.taskParents);
    readRecords(rowsWhere<LocalEvent>(context, records), snapshot.shown.events, snapshot.eventParents);
    readRecords(rowsWhere<LocalAppointment>(context, records), snapshot.shown.appointments,
        snapshot.appointmentParents);
    for (LocalReminder* reminder :
        rowsWhere<LocalReminder>(context, window.holds(QStringLiteral("targetDate"))))
        if (!reminder->deletedAt() && reminder->status() != u"completed")
            snapshot.shown.reminders.append(reminder);
    const Predicate odysseys = window.holds(QStringLiteral("startDate")) || blocked;
    for (LocalOdyssey* odyssey : rowsWhere<LocalOdyssey>(context, odysseys))
        if (!odyssey->deletedAt() && !odyssey->completedAt())
            snapshot.shown.odysseys.append(odyssey);
    snapshot.shown.categories = allRows<LocalCategory>(context);
    snapshot.settings = CalendarSettings::fromSettings(defaults);
    return snapshot;
}

// The start of the first day holding one of `days` to the end of the last.
Window windowOf(const QList<QDateTime>& days, const QTimeZone& zone)
{
    Window window;
    for (const QDateTime& day : days) {
        const QDateTime start = LocalCalendar::startOfDay(day.toTimeZone(zone).date(), zone);
        const QDateTime next = LocalCalendar::addDays(start, 1, zone);
        const QDateTime end = next.isValid() ? next : start;
        if (!window.from.isValid() || start < window.from)
            window.from = start;
        if (!window.to.isValid() || end > window.to)
            window.to = end;
    }
    return window;
}

} // namespace

TimelineDays::TimelineDays(ModelContext& context, const UserDefaults& defaults, const QTimeZone& zone)
    : m_context(context)
    , m_defaults(defaults)
    , m_zone(zone)
{ }

QList<CalendarEventItem> TimelineDays::build(const QDateTime& now) const
{
    QList<QDateTime> days;
    for (int offset = -3; offset <= 3; ++offset)
        if (const QDateTime day = LocalCalendar::addDays(now, offset, m_zone); day.isValid())
            days.append(day);
    Snapshot snapshot = read(m_context, m_defaults, windowOf(days, m_zone));
    snapshot.settings.unavailableBlocks = unavailableBlocks();
    const CalendarColors colors = CalendarColors::read(snapshot.shown.categories, m_context);
    return DayAssembly(snapshot, colors, m_zone).items(days);
}

QList<CalendarEventItem> TimelineDays::itemsOfDay(const QDateTime& day) const
{
    Snapshot snapshot = read(m_context, m_defaults, windowOf({ day }, m_zone));
    snapshot.settings.unavailableBlocks = unavailableBlocks();
    const CalendarColors colors = CalendarColors::read(snapshot.shown.categories, m_context);
    return DayAssembly(snapshot, colors, m_zone).items({ day });
}

const QList<HabitUnavailableBlock>& TimelineDays::unavailableBlocks() const
{
    return CalendarSettings::readUnavailableBlocks(m_defaults, m_unavailable);
}

void TimelineDays::sortByStart(QList<CalendarEventItem>& items)
{
    // Starts are read once as milliseconds, and the items moved in place
    // along the cycles of the order, once each: a week's items are large, and
    // comparing dates with a time zone is costly. An invalid start comes
    // first, as the dates themselves order it.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QDateTime& start = items[i].startDate();
        order.emplace_back(
            start.isValid() ? start.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), i);
    }
    // The index breaks ties, so equal starts keep their order.
    std::sort(order.begin(), order.end());
    // `order[i].second` is the item that belongs at i; a placed slot is marked by its own index.
    for (qsizetype i = 0; i < qsizetype(order.size()); ++i) {
        if (order[i].second == i)
            continue;
        CalendarEventItem held = std::move(items[i]);
        qsizetype at = i;
        while (order[at].second != i) {
            const qsizetype from = order[at].second;
            items[at] = std::move(items[from]);
            order[at].second = at;
            at = from;
        }
        items[at] = std::move(held);
        order[at].second = at;
    }
}
