#pragma once

#include "StepFieldSet.h"

class LocalEvent;

// An event's checklist step; it also records who completed and who deleted it.
class LocalEventStep final : public StepFields<LocalEventStep, TrackedStepPositions>
{
public:
    static constexpr const char* entityName = "LocalEventStep";
    static PropertyList schemaMetadata();

    using StepFields::StepFields;
    LocalEventStep(
        const QUuid& localId, const QUuid& eventId, const QString& title, std::optional<qint64> order);

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
    LocalEvent* event() const;
    void setEvent(LocalEvent* v);
};
