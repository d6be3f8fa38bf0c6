#pragma once

#include "TimerSessionFieldSet.h"

// Stored only: no part of the program times events.
class LocalEventTimerSession final
    : public TimerSessionFields<LocalEventTimerSession, SingleItemSessionPositions>
{
public:
    static constexpr const char* entityName = "LocalEventTimerSession";
    static PropertyList schemaMetadata();

    using TimerSessionFields::TimerSessionFields;
    // Fills the fields that have no declared default.
    LocalEventTimerSession(const QUuid& eventId, const QUuid& userId, const QDateTime& startedAt);

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
};
