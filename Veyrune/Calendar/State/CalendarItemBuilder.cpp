#include "CalendarItemBuilder.h"

#include "CalendarKindRules.h"
#include "DailyPieces.h"
#include "PeriodItems.h"
#include "RecordTraits.h"

#include "Veyrune/Models/ItemKindOf.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Models/TimeBlockOwner.h"
#include "Veyrune/Platform/Foundation/FreshUuid.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Scheduling/HabitOccurrences.h"
#include "Veyrune/Scheduling/RecurrenceCalculator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace {

using Case = CalendarEventItem::Case;

bool inClosedRange(const QDateTime& time, const VisibleRange& range)
{
    return time >= range.start && time <= range.end;
}

QColor stepColor(QColor color)
{
    color.setAlphaF(color.alphaF() * 0.7);
    return color;
}

template <typename Record>
bool isOpen(const Record& record)
{
    const QString status = record.status().value_or(QString()).toLower();
    return status != u"done" && status != u"completed"
        && record.lifecycleStatus().value_or(QString()).toLower() != u"cancelled";
}

template <typename Record>
bool showsOwnItem(const Record& record)
{
    // An open dated step stands for its record; a deleted one (still kept
    // until the server hears of it) stands for nothing and hides nothing.
    const auto steps = record.steps();
    if (std::any_of(steps.cbegin(), steps.cend(), [](const auto* step) {
            return !step->completed() && step->dueDate() && !isDeletedStep<Record>(*step);
        }))
        return false;
    if constexpr (CalendarKindRules<itemKindOf<Record>>::closesWhenDoneOrCancelled)
        if (!isOpen(record))
            return false;
    return record.timeBlocks().isEmpty();
}

template <typename Record>
const Record* findRecord(const QList<Record*>& records, const QUuid& id)
{
    const auto found = std::find_if(
        records.cbegin(), records.cend(), [&](const Record* record) { return record->localId() == id; });
    return found == records.cend() ? nullptr : *found;
}

// The first parent holding the step, and the step.
template <typename Record>
std::pair<const Record*, const typename RecordTraits<Record>::Step*> findStep(
    const QList<Record*>& records, const QUuid& stepId)
{
    for (const Record* record : records)
        for (const auto* step : record->steps())
            if (step->localId() == stepId)
                return { record, step };
    return { nullptr, nullptr };
}

QString seriesTitle(const QString& title, const LocalTimeBlock& block)
{
    const qint64 total = block.totalBlocks();
    if (total < 2)
        return title;
    // Written into one allocation, the numbers straight from the stack: a
    // week's rebuild titles thousands of blocks.
    std::array<char, 24> index;
    std::array<char, 24> count;
    const char* indexEnd = std::to_chars(index.begin(), index.end(), block.blockIndex()).ptr;
    const char* countEnd = std::to_chars(count.begin(), count.end(), total).ptr;
    QString titled(
        title.size() + (indexEnd - index.data()) + (countEnd - count.data()) + 4, Qt::Uninitialized);
    char16_t* at = reinterpret_cast<char16_t*>(std::copy_n(title.constData(), title.size(), titled.data()));
    const auto put = [&](const char* from, const char* to) { at = std::copy(from, to, at); };
    *at++ = u' ';
    *at++ = u'(';
    put(index.data(), indexEnd);
    *at++ = u'/';
    put(count.data(), countEnd);
    *at = u')';
    return titled;
}

std::optional<QString> habitTargetLabel(const LocalHabit& habit)
{
    if (!habit.targetValue() || !habit.targetPer())
        return std::nullopt;
    return QStringLiteral("%1x/%2").arg(*habit.targetValue()).arg(*habit.targetPer());
}

// A habit entry lasts its minutes or hours; any other unit gives 15 minutes.
std::optional<QDateTime> habitEntryEnd(const LocalHabit& habit, const QDateTime& start, const QTimeZone& zone)
{
    const QString unit = habit.durationUnit().toLower();
    if (unit == u"minutes" || unit == u"hours")
        return durationEnd(start,
            habit.durationValue() > 0 ? std::optional(habit.durationValue()) : std::nullopt, unit, zone)
            .value_or(start);
    return start.addSecs(15 * 60);
}

// The minutes a habit plans with; a count past what fits is left at its largest.
qint64 habitPlanningMinutes(const LocalHabit& habit)
{
    qint64 minutes = habit.durationValue();
    if (habit.durationUnit().toLower() == u"hours" && __builtin_mul_overflow(minutes, qint64(60), &minutes))
        return std::numeric_limits<qint64>::max();
    return minutes;
}

} // namespace

std::optional<QDateTime> durationEnd(const QDateTime& start, const std::optional<qint64>& value,
    const std::optional<QString>& unit, const QTimeZone& zone)
{
    if (!value || *value <= 0 || !unit)
        return std::nullopt;
    const QString name = unit->toLower();
    qint64 seconds = 0;
    QDateTime end;
    if (name == u"days")
        end = LocalCalendar::addDays(start, *value, zone);
    else if (name == u"hours" && !__builtin_mul_overflow(*value, qint64(3600), &seconds))
        end = start.addSecs(seconds);
    else if (name == u"minutes" && !__builtin_mul_overflow(*value, qint64(60), &seconds))
        end = start.addSecs(seconds);
    if (!end.isValid() || end < start)
        return std::nullopt;
    return end;
}

CalendarItemBuilder::CalendarItemBuilder(
    const CalendarSources& sources, CalendarColors colors, CalendarSettings settings, const QTimeZone& zone)
    : m_sources(sources)
    , m_colors(std::move(colors))
    , m_settings(std::move(settings))
    , m_zone(zone)
{ }

QList<CalendarEventItem> CalendarItemBuilder::build(
    const VisibleRange& range, const CalendarFilterSelection& filter) const
{
    QList<CalendarEventItem> items = sleepItems(range, m_settings.wake(), m_settings.bed(), m_zone);
    items += unavailableItems(m_settings.unavailableBlocks, range, m_zone);
    appendKind<LocalGoal>(items, range, filter);
    appendKind<LocalTask>(items, range, filter);
    appendKind<LocalEvent>(items, range, filter);
    appendKind<LocalAppointment>(items, range, filter);
    if (filter.shows(kindName<LocalReminder>()))
        for (const LocalReminder* reminder : m_sources.reminders)
            if (auto item = reminderItem(*reminder, range))
                items.append(*item);
    if (filter.shows(kindName<LocalHabit>()))
        items += habitItems(range);
    if (filter.shows(kindName<LocalOdyssey>()))
        for (const LocalOdyssey* odyssey : m_sources.odysseys)
            if (auto item = odysseyItem(*odyssey, range))
                items.append(*item);
    for (const LocalTimeBlock* block : m_sources.timeBlocks)
        if (auto item = timeBlockItem(*block, range))
            items.append(*item);

    QList<CalendarEventItem> shown;
    for (const CalendarEventItem& item :
        splitMultiDayItems(items, m_settings.wake(), m_settings.bed(), m_zone))
        if (filter.passes(item))
            shown.append(item);
    return shown;
}

template <typename Record>
void CalendarItemBuilder::appendKind(
    QList<CalendarEventItem>& items, const VisibleRange& range, const CalendarFilterSelection& filter) const
{
    if (!filter.shows(kindName<Record>()))
        return;
    const Instants instants = instantsOf(range);
    const QDate first = range.start.toTimeZone(m_zone).date();
    const QDate last = range.end.toTimeZone(m_zone).date();
    // One pass over the records' dates: the items, then the scheduled steps,
    // then the due days, each in the records' order.
    QList<CalendarEventItem> scheduledSteps;
    QList<CalendarEventItem> due;
    // The lone rows stand among the records, newest edit first, as their objects would.
    const QList<LoneRow> lone = m_sources.loneRows.value(Record::entityDescription().name());
    qsizetype nextLone = 0;
    const auto appendLoneBefore = [&](qint64 olderBy) {
        for (; nextLone < lone.size() && lone[nextLone].olderBy() < olderBy; ++nextLone)
            items.append(loneItem<Record>(lone[nextLone]));
    };
    for (const auto& entry : m_sources.scheduleOf<Record>()) {
        const Record& record = *entry.record;
        if (nextLone < lone.size())
            appendLoneBefore(LoneRow::olderBy(record.updatedAt()));
        if (mayShowIn(entry, instants))
            appendRecordItems(items, record, range);
        if (!entry.hasSteps)
            continue;
        // One read of the record's steps serves its scheduled steps and its due days.
        const auto steps = record.steps();
        appendStepItems(scheduledSteps, record, steps, range);
        appendStepDueItems(due, record, steps, first, last);
    }
    appendLoneBefore(std::numeric_limits<qint64>::max());
    // A record never stamped comes after every stamped one.
    for (; nextLone < lone.size(); ++nextLone)
        items.append(loneItem<Record>(lone[nextLone]));
    items += scheduledSteps;
    items += due;
}

CalendarItemBuilder::Instants CalendarItemBuilder::instantsOf(const VisibleRange& range)
{
    return { range.start.toMSecsSinceEpoch(), range.end.toMSecsSinceEpoch() };
}

template <typename Record>
QList<CalendarEventItem> CalendarItemBuilder::recordItems(const VisibleRange& range) const
{
    QList<CalendarEventItem> items;
    const Instants instants = instantsOf(range);
    for (const auto& entry : m_sources.scheduleOf<Record>())
        if (mayShowIn(entry, instants))
            appendRecordItems(items, *entry.record, range);
    return items;
}

template <typename Entry>
bool CalendarItemBuilder::mayShowIn(const Entry& entry, const Instants& instants)
{
    // The dates first: a store holds far more than a range shows, and they
    // are cheaper to read than the steps and blocks that may hide a record.
    if (!entry.at)
        return false;
    // A record that does not repeat shows only where it starts.
    return (*entry.at >= instants.start && *entry.at <= instants.end) || entry.repeats;
}

template <typename Record>
void CalendarItemBuilder::appendRecordItems(
    QList<CalendarEventItem>& items, const Record& record, const VisibleRange& range) const
{
    if (!showsOwnItem(record))
        return;
    const QDateTime start = record.startDate().value_or(record.targetDate().value_or(QDateTime()));
    const RecurrenceFields rule = RecurrenceFields::of(record);
    const RecurrencePattern pattern = rule.pattern();
    const QList<QDateTime> dates
        = RecurrenceCalculator::occurrences(start, pattern, range.start, range.end, rule.zoneOr(m_zone));
    if (dates.isEmpty())
        return;
    // Only records in the range pay for their colour: a store holds far more than a week shows.
    const QColor color = m_colors.colorFor(record.categoryId(), kindName<Record>());
    for (const QDateTime& date : dates) {
        std::optional<QDateTime> end
            = durationEnd(date, record.targetDurationValue(), record.targetDurationUnit(), m_zone);
        if (!end)
            end = record.targetDate();
        items.append(CalendarEventItem::ofKind(RecordTraits<Record>::itemCase,
            { freshUuid(), record.title(), date, end, color, record.categoryId(), tagsOf(record.localId()),
                pattern.enabled, record.isAutoScheduled(), record.localId() }));
    }
}

template <typename Record>
CalendarEventItem CalendarItemBuilder::loneItem(const LoneRow& row) const
{
    // As appendRecordItems makes it: no repeat and no length, so it ends at its target.
    return CalendarEventItem::ofKind(RecordTraits<Record>::itemCase,
        { freshUuid(), row.title, row.at, row.target, m_colors.colorFor(row.categoryId, kindName<Record>()),
            row.categoryId, tagsOf(row.id), false, row.autoScheduled, row.id });
}

template <typename Record>
QList<CalendarEventItem> CalendarItemBuilder::stepItems(const VisibleRange& range) const
{
    QList<CalendarEventItem> items;
    for (const auto& entry : m_sources.scheduleOf<Record>())
        if (entry.hasSteps)
            appendStepItems(items, *entry.record, entry.record->steps(), range);
    return items;
}

template <typename Record, typename Step>
void CalendarItemBuilder::appendStepItems(QList<CalendarEventItem>& items, const Record& record,
    const QList<Step*>& steps, const VisibleRange& range) const
{
    std::optional<QColor> color;
    for (const Step* step : steps) {
        const std::optional<QDateTime> start = step->startDate();
        if (!start || *start < range.start || *start >= range.end || step->completed()
            || isDeletedStep<Record>(*step) || !step->timeBlocks().isEmpty())
            continue;
        if (!color)
            color = stepColor(m_colors.colorFor(record.categoryId(), kindName<Record>()));
        const QDateTime end
            = durationEnd(*start, step->targetDurationValue(), step->targetDurationUnit(), m_zone)
                  .value_or(start->addSecs(3600));
        items.append(CalendarEventItem::ofStep(RecordTraits<Record>::stepCase,
            { freshUuid(), step->title(), *start, end, *color, record.categoryId(), tagsOf(record.localId()),
                true, record.localId(), step->localId() }));
    }
}

template <typename Record, typename Step>
void CalendarItemBuilder::appendStepDueItems(QList<CalendarEventItem>& items, const Record& record,
    const QList<Step*>& steps, QDate first, QDate last) const
{
    std::optional<QColor> color;
    for (const Step* step : steps) {
        const std::optional<QDateTime> due = step->dueDate();
        if (!due || step->completed() || isDeletedStep<Record>(*step))
            continue;
        const QDate day = due->toTimeZone(m_zone).date();
        if (day < first || day >= last)
            continue;
        if (!color)
            color = m_colors.colorFor(record.categoryId(), kindName<Record>());
        items.append(CalendarEventItem::ofStep(RecordTraits<Record>::stepCase,
            { freshUuid(), QStringLiteral("Due: ") + step->title(), LocalCalendar::startOfDay(day, m_zone),
                std::nullopt, *color, record.categoryId(), tagsOf(record.localId()), false, record.localId(),
                step->localId() }));
    }
}

std::optional<CalendarEventItem> CalendarItemBuilder::reminderItem(
    const LocalReminder& reminder, const VisibleRange& range) const
{
    if (!inClosedRange(reminder.targetDate(), range))
        return std::nullopt;
    return CalendarEventItem::reminder({ freshUuid(), reminder.title(), reminder.targetDate(), std::nullopt,
        m_colors.colorFor(reminder.categoryId(), kindName<LocalReminder>()), reminder.categoryId(),
        tagsOf(reminder.localId()), reminder.repeatsEnabled(), reminder.isAutoScheduled(),
        reminder.localId() });
}

std::optional<CalendarEventItem> CalendarItemBuilder::odysseyItem(
    const LocalOdyssey& odyssey, const VisibleRange& range) const
{
    if (!odyssey.timeBlocks().isEmpty() || !odyssey.startDate()
        || !inClosedRange(*odyssey.startDate(), range))
        return std::nullopt;
    return CalendarEventItem::odyssey({ freshUuid(), odyssey.title(), *odyssey.startDate(), odyssey.dueDate(),
        m_colors.colorFor(odyssey.categoryId(), kindName<LocalOdyssey>()), odyssey.categoryId(),
        tagsOf(odyssey.localId()), false, odyssey.isAutoScheduled(), odyssey.localId() });
}

template <typename Record>
std::optional<CalendarEventItem> CalendarItemBuilder::recordBlockItem(
    const QList<Record*>& records, const BlockDates& block, bool ofStep) const
{
    if (!ofStep) {
        const Record* record = findRecord(records, block.entityId);
        if (!record)
            return std::nullopt;
        const std::optional<QUuid> category = record->categoryId();
        return CalendarEventItem::ofKind(RecordTraits<Record>::itemCase,
            { block.id, seriesTitle(record->title(), block.row), block.start, block.end,
                m_colors.colorFor(category, kindName<Record>()), category, tagsOf(record->localId()), false,
                record->isAutoScheduled(), block.entityId })
            .withTimeBlock(block.id);
    }
    const auto [parent, step] = findStep(records, block.entityId);
    if (!step)
        return std::nullopt;
    const std::optional<QUuid> category = parent->categoryId();
    const QUuid parentId = parent->localId();
    return CalendarEventItem::ofStep(RecordTraits<Record>::stepCase,
        { block.id, seriesTitle(step->title(), block.row), block.start, block.end,
            stepColor(m_colors.colorFor(category, kindName<Record>())), category, tagsOf(parentId),
            step->startDate().has_value(), parentId, block.entityId })
        .withTimeBlock(block.id);
}

std::optional<CalendarEventItem> CalendarItemBuilder::timeBlockItem(
    const LocalTimeBlock& block, const VisibleRange& range) const
{
    // Each field is read once: a read goes through the model layer's observed values.
    const BlockDates dates { block, block.localId(), block.entityId(), block.startDate(), block.endDate() };
    // A block that ends before it starts forms no span and shows nothing.
    if (dates.end < range.start || range.end < dates.start || dates.end < dates.start)
        return std::nullopt;
    using Kind = TimeBlockOwner::Kind;
    const std::optional<Kind> kind = TimeBlockOwner::kindOf(block.entityType());
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case Kind::goal:
    case Kind::goalStep:
        return recordBlockItem(m_sources.goals, dates, kind == Kind::goalStep);
    case Kind::task:
    case Kind::taskStep:
        return recordBlockItem(m_sources.tasks, dates, kind == Kind::taskStep);
    case Kind::event:
    case Kind::eventStep:
        return recordBlockItem(m_sources.events, dates, kind == Kind::eventStep);
    case Kind::appointment:
    case Kind::appointmentStep:
        return recordBlockItem(m_sources.appointments, dates, kind == Kind::appointmentStep);
    case Kind::odyssey:
        break;
    }
    const LocalOdyssey* odyssey = findRecord(m_sources.odysseys, dates.entityId);
    if (!odyssey)
        return std::nullopt;
    return CalendarEventItem::odyssey(
        { dates.id, seriesTitle(odyssey->title(), block), dates.start, dates.end,
            m_colors.colorFor(odyssey->categoryId(), kindName<LocalOdyssey>()), odyssey->categoryId(),
            tagsOf(odyssey->localId()), false, odyssey->isAutoScheduled(), dates.entityId })
        .withTimeBlock(dates.id);
}

QList<CalendarEventItem> CalendarItemBuilder::busyItems(const VisibleRange& range) const
{
    QList<CalendarEventItem> busy;
    busy += recordItems<LocalGoal>(range) + stepItems<LocalGoal>(range);
    busy += recordItems<LocalTask>(range) + stepItems<LocalTask>(range);
    busy += recordItems<LocalEvent>(range) + stepItems<LocalEvent>(range);
    busy += recordItems<LocalAppointment>(range) + stepItems<LocalAppointment>(range);
    for (const LocalReminder* reminder : m_sources.reminders)
        if (auto item = reminderItem(*reminder, range))
            busy.append(*item);
    for (const LocalOdyssey* odyssey : m_sources.odysseys)
        if (auto item = odysseyItem(*odyssey, range))
            busy.append(*item);
    return busy;
}

QList<CalendarEventItem> CalendarItemBuilder::habitItems(const VisibleRange& range) const
{
    const QList<CalendarEventItem> busy
        = m_settings.habitAvoidConflicts ? busyItems(range) : QList<CalendarEventItem> {};
    QList<CalendarEventItem> items;
    for (const LocalHabit* habit : m_sources.habits)
        items += habitEntries(*habit, range, busy);
    return items;
}

QList<CalendarEventItem> CalendarItemBuilder::habitEntries(
    const LocalHabit& habit, const VisibleRange& range, const QList<CalendarEventItem>& busy) const
{
    if (!habit.startDate())
        return {};
    const QColor color = m_colors.colorFor(habit.categoryId(), kindName<LocalHabit>());
    const auto entry = [&](const QDateTime& start, std::optional<QString> label) {
        return CalendarEventItem::habit({ freshUuid(), habit.title(), start,
            habitEntryEnd(habit, start, m_zone), color, habit.categoryId(), tagsOf(habit.localId()),
            std::move(label), habit.isAutoScheduled(), habit.localId() });
    };
    const bool spreads = (!habit.blockTimes().isEmpty() || m_settings.spreadHabitOccurrences)
        && habit.targetValue().value_or(0) >= 2 && habit.targetPer().value_or(QString()).toLower() == u"day";
    QList<CalendarEventItem> items;
    for (QDateTime day = std::max(range.start, *habit.startDate()); day.isValid() && day <= range.end;
         day = LocalCalendar::addDays(day, 1, m_zone)) {
        if (!spreads) {
            items.append(entry(day, habitTargetLabel(habit)));
            continue;
        }
        const QDate date = day.toTimeZone(m_zone).date();
        QList<CalendarEventItem> dayBusy;
        std::copy_if(
            busy.cbegin(), busy.cend(), std::back_inserter(dayBusy), [&](const CalendarEventItem& item) {
                return item.startDate().toTimeZone(m_zone).date() == date;
            });
        const QList<QDateTime> times = habitOccurrenceTimes({ .targetValue = *habit.targetValue(),
            .targetPer = *habit.targetPer(),
            .day = day,
            .targetUnit = habit.targetUnit(),
            .sessionsPerDay = habit.sessionsPerDay(),
            .blockTimes = habit.blockTimes().isEmpty() ? std::nullopt : std::optional(habit.blockTimes()),
            .timeOfDayType = habit.timeOfDayType(),
            .customStartTime = habit.customStartTime(),
            .customEndTime = habit.customEndTime(),
            .dayItems = dayBusy,
            .habitAvoidConflicts = m_settings.habitAvoidConflicts,
            .durationMinutes = habitPlanningMinutes(habit),
            .wakeTime = m_settings.wakeTime,
            .bedTime = m_settings.bedTime,
            .unavailableBlocks = m_settings.unavailableBlocks,
            .timeZone = m_zone });
        for (qsizetype k = 0; k < times.size(); ++k)
            items.append(entry(times[k], QStringLiteral("%1/%2").arg(k + 1).arg(times.size())));
    }
    return items;
}
