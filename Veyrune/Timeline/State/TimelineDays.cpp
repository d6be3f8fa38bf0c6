#include "Veyrune/Timeline/State/TimelineDays.h"

#include "Veyrune/Calendar/State/CalendarColors.h"
#include "Veyrune/Calendar/State/CalendarItemBuilder.h"
#include "Veyrune/Calendar/State/CalendarSettings.h"
#include "Veyrune/Calendar/State/PeriodItems.h"
#include "Veyrune/Calendar/State/RecordTraits.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <algorithm>

namespace {

using Case = CalendarEventItem::Case;

template <typename T>
QList<T*> allRows(ModelContext& context)
{
    auto rows = context.fetch<T>();
    return rows.ok() ? rows.value() : QList<T*> {};
}

template <typename T>
QHash<QUuid, const T*> byId(const QList<T*>& rows)
{
    QHash<QUuid, const T*> index;
    index.reserve(rows.size());
    for (const T* row : rows)
        index.insert(row->localId(), row);
    return index;
}

bool isFinishedStatus(const std::optional<QString>& status)
{
    const QString lower = status.value_or(QString()).toLower();
    return lower == u"done" || lower == u"completed" || lower == u"complete";
}

// Goals and tasks drop out when done; events and appointments only when deleted.
template <typename Record>
bool isShown(const Record& record)
{
    if (record.deletedAt())
        return false;
    if constexpr (std::is_same_v<Record, LocalGoal> || std::is_same_v<Record, LocalTask>)
        return !record.completedAt() && !isFinishedStatus(record.status());
    return true;
}

template <typename Record>
QList<Record*> shownRows(const QList<Record*>& rows)
{
    QList<Record*> shown;
    std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(shown),
        [](const Record* record) { return isShown(*record); });
    return shown;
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
    // Every goal, task, event and appointment: an open step shows whatever its parent's state.
    CalendarSources parents;
    QList<LocalStep*> goalSteps;
    QList<LocalTaskStep*> taskSteps;
    QList<LocalEventStep*> eventSteps;
    QList<LocalAppointmentStep*> appointmentSteps;
    QHash<QUuid, QList<const LocalTimeBlock*>> blocksByEntity;
    CalendarSettings settings;
};

class DayAssembly
{
public:
    DayAssembly(const Snapshot& snapshot, const CalendarColors& colors, const QTimeZone& zone)
        : m_snapshot(snapshot)
        , m_colors(colors)
        , m_zone(zone)
        , m_shownBuilder(snapshot.shown, colors, snapshot.settings, zone)
        , m_parentBuilder(snapshot.parents, colors, snapshot.settings, zone)
        , m_goals(byId(snapshot.parents.goals))
        , m_tasks(byId(snapshot.parents.tasks))
        , m_events(byId(snapshot.parents.events))
        , m_appointments(byId(snapshot.parents.appointments))
    { }

    QList<CalendarEventItem> items(const QDateTime& day)
    {
        const QDateTime start = LocalCalendar::startOfDay(day.toTimeZone(m_zone).date(), m_zone);
        const QDateTime next = LocalCalendar::addDays(start, 1, m_zone);
        m_window = { start, next.isValid() ? next : start };
        m_items.clear();
        appendRecords(m_snapshot.shown.goals, true);
        appendRecords(m_snapshot.shown.tasks, true);
        appendRecords(m_snapshot.shown.events, false);
        appendRecords(m_snapshot.shown.appointments, false);
        appendReminders();
        appendOdysseys();
        appendSteps(m_snapshot.goalSteps, m_goals);
        appendSteps(m_snapshot.taskSteps, m_tasks);
        appendSteps(m_snapshot.eventSteps, m_events);
        appendSteps(m_snapshot.appointmentSteps, m_appointments);
        appendSleep();
        m_items += unavailableItems(m_snapshot.settings.unavailableBlocks, { start, start }, m_zone);
        return TimelineDays::sortedByStart(std::move(m_items));
    }

private:
    bool inDay(const QDateTime& time) const { return time >= m_window.start && time < m_window.end; }

    // The blocks of the record of that kind that start within the day, in stored order.
    QList<const LocalTimeBlock*> blocksInDay(const QUuid& entity, const QString& kind) const
    {
        QList<const LocalTimeBlock*> found;
        for (const LocalTimeBlock* block : m_snapshot.blocksByEntity.value(entity))
            if (block->entityType().toLower() == kind && inDay(block->startDate()))
                found.append(block);
        return found;
    }

    // Block items through the calendar's rules; true when the record has any in the day.
    bool appendBlocks(const CalendarItemBuilder& builder, const QUuid& entity, const QString& kind)
    {
        const QList<const LocalTimeBlock*> blocks = blocksInDay(entity, kind);
        for (const LocalTimeBlock* block : blocks)
            if (auto item = builder.timeBlockItem(*block, m_window))
                m_items.append(*item);
        return !blocks.isEmpty();
    }

    template <typename Record>
    void appendRecords(const QList<Record*>& records, bool scheduledByBlocks)
    {
        for (const Record* record : records) {
            if (scheduledByBlocks && appendBlocks(m_shownBuilder, record->localId(), entityType<Record>()))
                continue;
            const std::optional<QDateTime> anchor
                = record->startDate() ? record->startDate() : record->targetDate();
            if (!anchor || !inDay(*anchor))
                continue;
            m_items.append(CalendarEventItem::ofKind(RecordTraits<Record>::itemCase,
                { record->localId(), record->title(), *anchor, record->targetDate(),
                    m_colors.colorFor(record->categoryId(), RecordTraits<Record>::name()),
                    record->categoryId(), {}, false, record->isAutoScheduled(), record->localId() }));
        }
    }

    void appendReminders()
    {
        for (const LocalReminder* reminder : m_snapshot.shown.reminders) {
            if (!inDay(reminder->targetDate()))
                continue;
            m_items.append(CalendarEventItem::reminder({ reminder->localId(), reminder->title(),
                reminder->targetDate(), reminder->targetDate().addSecs(60),
                m_colors.colorFor(reminder->categoryId(), QStringLiteral("Reminder")), reminder->categoryId(),
                {}, false, reminder->isAutoScheduled(), reminder->localId() }));
        }
    }

    void appendOdysseys()
    {
        for (const LocalOdyssey* odyssey : m_snapshot.shown.odysseys) {
            if (appendBlocks(m_shownBuilder, odyssey->localId(), QStringLiteral("odyssey")))
                continue;
            if (!odyssey->startDate() || !inDay(*odyssey->startDate()))
                continue;
            m_items.append(
                CalendarEventItem::odyssey({ odyssey->localId(), odyssey->title(), *odyssey->startDate(),
                    odyssey->dueDate(), m_colors.colorFor(odyssey->categoryId(), QStringLiteral("Odyssey")),
                    odyssey->categoryId(), {}, false, odyssey->isAutoScheduled(), odyssey->localId() }));
        }
    }

    template <typename Step, typename Record>
    void appendSteps(const QList<Step*>& steps, const QHash<QUuid, const Record*>& parents)
    {
        for (const Step* step : steps) {
            if (step->completed() || isDeletedStep<Record>(*step))
                continue;
            const Record* parent = parents.value(step->parentId());
            if (!parent)
                continue;
            if (appendBlocks(m_parentBuilder, step->localId(), stepEntityType<Record>()))
                continue;
            const std::optional<QDateTime> start = step->startDate();
            if (!start || !inDay(*start))
                continue;
            const QDateTime end
                = durationEnd(*start, step->targetDurationValue(), step->targetDurationUnit(), m_zone)
                      .value_or(start->addSecs(3600));
            m_items.append(CalendarEventItem::ofStep(RecordTraits<Record>::stepCase,
                { step->localId(), step->title(), *start, end,
                    faded(m_colors.colorFor(parent->categoryId(), RecordTraits<Record>::name())),
                    parent->categoryId(), {}, true, parent->localId(), step->localId() }));
        }
    }

    // A night that starts before midnight is split there, so each day shows its own part.
    void appendSleep()
    {
        const auto wake = parseHourMinute(m_snapshot.settings.wakeTime);
        const auto bed = parseHourMinute(m_snapshot.settings.bedTime);
        if (!wake || !bed)
            return;
        const QDate date = m_window.start.toTimeZone(m_zone).date();
        const QDateTime wakeAt = clockOn(date, *wake, m_zone);
        const QDateTime bedAt = clockOn(date, *bed, m_zone);
        if (!wakeAt.isValid() || !bedAt.isValid())
            return;
        const auto sleep = [](const QDateTime& from, const QDateTime& to) {
            return CalendarEventItem::sleepBlock({ QUuid::createUuid(), QStringLiteral("Sleep"), from, to,
                ColorNames::colorFromName(QStringLiteral("gray")) });
        };
        if (bedAt > wakeAt) {
            m_items.append(sleep(bedAt, m_window.end > m_window.start ? m_window.end : bedAt));
            m_items.append(sleep(m_window.start, wakeAt));
            return;
        }
        m_items.append(sleep(bedAt, wakeAt));
    }

    const Snapshot& m_snapshot;
    const CalendarColors& m_colors;
    QTimeZone m_zone;
    CalendarItemBuilder m_shownBuilder;
    CalendarItemBuilder m_parentBuilder;
    QHash<QUuid, const LocalGoal*> m_goals;
    QHash<QUuid, const LocalTask*> m_tasks;
    QHash<QUuid, const LocalEvent*> m_events;
    QHash<QUuid, const LocalAppointment*> m_appointments;
    VisibleRange m_window;
    QList<CalendarEventItem> m_items;
};

Snapshot read(ModelContext& context, const UserDefaults& defaults)
{
    Snapshot snapshot;
    snapshot.parents.goals = allRows<LocalGoal>(context);
    snapshot.parents.tasks = allRows<LocalTask>(context);
    snapshot.parents.events = allRows<LocalEvent>(context);
    snapshot.parents.appointments = allRows<LocalAppointment>(context);
    snapshot.shown.goals = shownRows(snapshot.parents.goals);
    snapshot.shown.tasks = shownRows(snapshot.parents.tasks);
    snapshot.shown.events = shownRows(snapshot.parents.events);
    snapshot.shown.appointments = shownRows(snapshot.parents.appointments);
    for (LocalReminder* reminder : allRows<LocalReminder>(context))
        if (!reminder->deletedAt() && reminder->status() != u"completed")
            snapshot.shown.reminders.append(reminder);
    for (LocalOdyssey* odyssey : allRows<LocalOdyssey>(context))
        if (!odyssey->deletedAt() && !odyssey->completedAt())
            snapshot.shown.odysseys.append(odyssey);
    snapshot.goalSteps = allRows<LocalStep>(context);
    snapshot.taskSteps = allRows<LocalTaskStep>(context);
    snapshot.eventSteps = allRows<LocalEventStep>(context);
    snapshot.appointmentSteps = allRows<LocalAppointmentStep>(context);
    for (const LocalTimeBlock* block : allRows<LocalTimeBlock>(context))
        snapshot.blocksByEntity[block->entityId()].append(block);
    snapshot.shown.categories = allRows<LocalCategory>(context);
    snapshot.settings = CalendarSettings::fromSettings(defaults);
    return snapshot;
}

} // namespace

TimelineDays::TimelineDays(ModelContext& context, const UserDefaults& defaults, const QTimeZone& zone)
    : m_context(context)
    , m_defaults(defaults)
    , m_zone(zone)
{ }

QList<CalendarEventItem> TimelineDays::build(const QDateTime& now) const
{
    const Snapshot snapshot = read(m_context, m_defaults);
    const CalendarColors colors = CalendarColors::read(snapshot.shown.categories, m_context);
    DayAssembly assembly(snapshot, colors, m_zone);
    QList<CalendarEventItem> items;
    for (int offset = -3; offset <= 3; ++offset)
        if (const QDateTime day = LocalCalendar::addDays(now, offset, m_zone); day.isValid())
            items += assembly.items(day);
    return sortedByStart(std::move(items));
}

QList<CalendarEventItem> TimelineDays::itemsOfDay(const QDateTime& day) const
{
    const Snapshot snapshot = read(m_context, m_defaults);
    const CalendarColors colors = CalendarColors::read(snapshot.shown.categories, m_context);
    return DayAssembly(snapshot, colors, m_zone).items(day);
}

QList<CalendarEventItem> TimelineDays::sortedByStart(QList<CalendarEventItem> items)
{
    std::stable_sort(items.begin(), items.end(),
        [](const CalendarEventItem& a, const CalendarEventItem& b) { return a.startDate() < b.startDate(); });
    return items;
}
