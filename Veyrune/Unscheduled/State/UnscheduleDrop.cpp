#include "UnscheduleDrop.h"

#include "UnscheduledItem.h"

#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Calendar/State/CalendarSources.h"
#include "Veyrune/Calendar/State/RecordTraits.h"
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

bool clear(const CalendarSources& sources, const QString& kind, const QUuid& id)
{
    if (kind == u"task")
        return clearRecord(sources.tasks, id);
    if (kind == u"goal")
        return clearRecord(sources.goals, id);
    if (kind == u"event")
        return clearRecord(sources.events, id);
    if (kind == u"appointment")
        return clearRecord(sources.appointments, id);
    if (kind == u"goalStep")
        return clearStep(sources.goals, id);
    if (kind == u"taskStep")
        return clearStep(sources.tasks, id);
    if (kind == u"eventStep")
        return clearStep(sources.events, id);
    if (kind == u"appointmentStep")
        return clearStep(sources.appointments, id);
    return false;
}

} // namespace

bool unschedule(ModelContext& context, const QByteArray& payload)
{
    const std::optional<DraggableCalendarEvent> dropped = DraggableCalendarEvent::fromJson(payload);
    if (!dropped || !clear(CalendarSources::fetch(context), dropped->eventType, dropped->originalId))
        return false;
    (void)context.save();
    return true;
}

} // namespace UnscheduleDrop
