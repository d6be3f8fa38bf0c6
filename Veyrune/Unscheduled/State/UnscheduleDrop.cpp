#include "UnscheduleDrop.h"

#include "UnscheduledItem.h"

#include "Veyrune/Calendar/CalendarKind.h"
#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Calendar/State/RecordTraits.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace UnscheduleDrop {

namespace {

template <typename Record>
bool clearRecord(const QList<Record*>& records, const QUuid& id)
{
    for (Record* record : records) {
        if (record->localId() != id)
            continue;
        record->setStartDate(std::nullopt);
        record->setTargetDate(std::nullopt);
        record->setIsAutoScheduled(false);
        if constexpr (RecordTraits<Record>::stepsHaveDeletion)
            record->setLifecycleStatus(QStringLiteral("reschedule_needed"));
        UnscheduledItem(record).markChanged();
        return true;
    }
    return false;
}

template <typename Record>
bool clearStep(const QList<Record*>& records, const QUuid& id)
{
    using Step = typename RecordTraits<Record>::Step;
    for (Record* record : records)
        for (Step* step : record->steps())
            if (step->localId() == id) {
                step->setStartDate(std::nullopt);
                UnscheduledItem(StepOf<Record, Step> { record, step }).markChanged();
                return true;
            }
    return false;
}

// The live record a drop names: the one with that id, or for a step the step's parent.
template <typename Record>
QList<Record*> droppedRecords(ModelContext& context, const QUuid& id, bool step)
{
    using Step = typename RecordTraits<Record>::Step;
    QSet<QUuid> ids;
    if (step)
        (void)context.reader().readValues(Step::entityDescription(),
            Predicate::equal(QStringLiteral("localId"), id), { entityType<Record>() + QStringLiteral("Id") },
            [&ids](const QVariantList& row) { ids.insert(row.front().toUuid()); });
    else
        ids.insert(id);
    auto records = context.fetch<Record>(
        { .predicate = Predicate::isNull(QStringLiteral("deletedAt")) && namedAmong(ids),
            .sortBy = {},
            .fetchLimit = {} });
    return records.ok() ? records.value() : QList<Record*> {};
}

// The panel holds tasks, goals, events and appointments and their steps.
bool clear(ModelContext& context, const PayloadType& type, const QUuid& id)
{
    const std::optional<CalendarKind>& named = type.kind();
    if (!named)
        return false;
    return visitFamily(named->kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (std::is_void_v<typename Family::Step>) {
            return false;
        } else {
            const auto records = droppedRecords<typename Family::Item>(context, id, named->step);
            return named->step ? clearStep(records, id) : clearRecord(records, id);
        }
    });
}

} // namespace

Written unschedule(const StoreWrite& writer, const QByteArray& payload)
{
    const std::optional<DraggableCalendarEvent> dropped = DraggableCalendarEvent::fromJson(payload);
    if (!dropped)
        return Written::nothing();
    return writer.write([&] { return clear(writer.context(), dropped->eventType, dropped->originalId); });
}

} // namespace UnscheduleDrop
