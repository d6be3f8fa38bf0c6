#include "UnscheduledCollection.h"

#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Calendar/State/RecordTraits.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/TextCase.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QCollator>

#include <algorithm>

namespace UnscheduledCollection {

namespace {

bool isOneOf(const std::optional<QString>& word, std::initializer_list<QStringView> words)
{
    if (!word)
        return false;
    return std::any_of(
        words.begin(), words.end(), [&word](QStringView one) { return isInAnyCase(*word, one); });
}

bool isFinishedStatus(const std::optional<QString>& status)
{
    return isOneOf(status, { u"done", u"completed", u"complete" });
}

// Finished or, for an event or appointment, cancelled: neither it nor its steps are listed.
template <typename Record>
bool isClosed(const Record& record)
{
    if (isFinishedStatus(record.status()))
        return true;
    if constexpr (RecordTraits<Record>::stepsHaveDeletion)
        return isOneOf(record.lifecycleStatus(), { u"cancelled", u"completed", u"complete" });
    else
        return record.completedAt().has_value();
}

template <typename Record>
bool hasDatedOpenStep(const Record& record)
{
    const auto steps = record.steps();
    return std::any_of(steps.cbegin(), steps.cend(), [](const auto* step) {
        return !step->completed() && step->dueDate() && !isDeletedStep<Record>(*step);
    });
}

template <typename Record>
void appendRecords(QList<UnscheduledItem>& items, const QList<Record*>& records, const BlockedRecords& blocks)
{
    for (Record* record : records)
        if (isUnscheduled(*record, blocks))
            items.append(UnscheduledItem(record));
}

template <typename Record>
void appendSteps(QList<UnscheduledItem>& items, const QList<Record*>& records)
{
    using Step = typename RecordTraits<Record>::Step;
    for (Record* record : records) {
        if (isClosed(*record))
            continue;
        for (Step* step : record->steps())
            if (!step->completed() && !step->startDate() && !isDeletedStep<Record>(*step))
                items.append(UnscheduledItem(StepOf<Record, Step> { record, step }));
    }
}

// The live records the list can hold: undated ones, and the parents of steps
// that have no start and are not completed (a dated record lists its undated
// steps). The tests above still decide; this only leaves out what they never list.
template <typename Record>
QList<Record*> listedRecords(ModelContext& context)
{
    using Step = typename RecordTraits<Record>::Step;
    const QString start = QStringLiteral("startDate");
    QSet<QUuid> parents;
    // A failed read lists no steps, as a failed fetch lists no records.
    (void)context.reader().readValues(Step::entityDescription(),
        Predicate::isNull(start) && Predicate::notEqual(QStringLiteral("completed"), true),
        { entityType<Record>() + QStringLiteral("Id") },
        [&parents](const QVariantList& row) { parents.insert(row.front().toUuid()); });
    const Predicate undated = Predicate::isNull(start) && Predicate::isNull(QStringLiteral("targetDate"));
    auto rows = context.fetch<Record>(
        { .predicate = Predicate::isNull(QStringLiteral("deletedAt")) && (undated || namedAmong(parents)),
            .sortBy = { { QStringLiteral("updatedAt"), Qt::DescendingOrder } },
            .fetchLimit = {} });
    return rows.ok() ? rows.value() : QList<Record*> {};
}

template <typename Record>
void addIds(QVariantList& ids, const QList<Record*>& records)
{
    for (const Record* record : records)
        ids.append(record->localId());
}

int titleOrder(const UnscheduledItem& a, const UnscheduledItem& b)
{
    static const QCollator collator = [] {
        QCollator made;
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator.compare(a.title(), b.title());
}

} // namespace

QList<UnscheduledSort> sorts()
{
    return { UnscheduledSort::type, UnscheduledSort::alphabetical, UnscheduledSort::date };
}

QString label(UnscheduledSort sort)
{
    switch (sort) {
    case UnscheduledSort::type:
        return QStringLiteral("Type");
    case UnscheduledSort::alphabetical:
        return QStringLiteral("Alphabetical");
    case UnscheduledSort::date:
        return QStringLiteral("Date");
    }
    return {};
}

BlockedRecords::BlockedRecords(const QList<LocalTimeBlock*>& timeBlocks)
{
    m_typesById.reserve(timeBlocks.size());
    for (const LocalTimeBlock* block : timeBlocks)
        m_typesById.insert(block->entityId(), block->entityType());
}

bool BlockedRecords::contains(const QUuid& id, TimeBlockOwner::Kind owner) const
{
    // A block's type is read only when its record is asked about (the
    // undated ones): the blocks of every other record are never parsed.
    for (auto found = m_typesById.constFind(id); found != m_typesById.cend() && found.key() == id; ++found)
        if (TimeBlockOwner::kindOf(found.value()) == owner)
            return true;
    return false;
}

template <typename Record>
bool isUnscheduledUndated(const Record& record, const BlockedRecords& blocked)
{
    return !record.deletedAt() && !isClosed(record) && !hasDatedOpenStep(record)
        && !blocked.contains(record.localId(), TimeBlockOwner::kindOfModel<Record>);
}

template bool isUnscheduledUndated(const LocalGoal&, const BlockedRecords&);
template bool isUnscheduledUndated(const LocalTask&, const BlockedRecords&);
template bool isUnscheduledUndated(const LocalEvent&, const BlockedRecords&);
template bool isUnscheduledUndated(const LocalAppointment&, const BlockedRecords&);

CalendarSources listedSources(ModelContext& context)
{
    CalendarSources sources;
    sources.goals = listedRecords<LocalGoal>(context);
    sources.tasks = listedRecords<LocalTask>(context);
    sources.events = listedRecords<LocalEvent>(context);
    sources.appointments = listedRecords<LocalAppointment>(context);
    QVariantList ids;
    addIds(ids, sources.goals);
    addIds(ids, sources.tasks);
    addIds(ids, sources.events);
    addIds(ids, sources.appointments);
    // A block of a record not read names nothing the list asks about.
    auto blocks
        = context.fetch<LocalTimeBlock>({ .predicate = Predicate::inOrAll(QStringLiteral("entityId"), ids),
            .sortBy = { { QStringLiteral("startDate"), Qt::AscendingOrder } },
            .fetchLimit = {} });
    sources.timeBlocks = blocks.ok() ? blocks.value() : QList<LocalTimeBlock*> {};
    return sources;
}

QList<UnscheduledItem> unscheduledSteps(const CalendarSources& sources)
{
    QList<UnscheduledItem> steps;
    appendSteps(steps, sources.goals);
    appendSteps(steps, sources.tasks);
    appendSteps(steps, sources.events);
    appendSteps(steps, sources.appointments);
    return steps;
}

QList<UnscheduledItem> unscheduledItems(const CalendarSources& sources, UnscheduledSort sort)
{
    QList<UnscheduledItem> items;
    const BlockedRecords blocked(sources.timeBlocks);
    appendRecords(items, sources.tasks, blocked);
    appendRecords(items, sources.goals, blocked);
    appendRecords(items, sources.events, blocked);
    appendRecords(items, sources.appointments, blocked);
    items.append(unscheduledSteps(sources));
    switch (sort) {
    case UnscheduledSort::type:
        std::stable_sort(items.begin(), items.end(), compareByType);
        break;
    case UnscheduledSort::alphabetical:
        std::stable_sort(items.begin(), items.end(), compareByTitle);
        break;
    case UnscheduledSort::date:
        std::stable_sort(items.begin(), items.end(), compareByDate);
        break;
    }
    return items;
}

bool compareByType(const UnscheduledItem& a, const UnscheduledItem& b)
{
    const QString left = a.typeLabel();
    const QString right = b.typeLabel();
    if (left != right)
        return left < right;
    return a.priority().value_or(5) < b.priority().value_or(5);
}

bool compareByTitle(const UnscheduledItem& a, const UnscheduledItem& b)
{
    return titleOrder(a, b) < 0;
}

bool compareByDate(const UnscheduledItem& a, const UnscheduledItem& b)
{
    const auto left = a.sortDate();
    const auto right = b.sortDate();
    if (left && right)
        return *left < *right;
    if (left || right)
        return left.has_value();
    return compareByTitle(a, b);
}

} // namespace UnscheduledCollection
