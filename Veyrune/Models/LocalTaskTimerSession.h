#pragma once

#include "TimerSessionFieldSet.h"

// Stored only: the timers record every timed task as a LocalTimerSession.
class LocalTaskTimerSession final
    : public TimerSessionFields<LocalTaskTimerSession, SingleItemSessionPositions>
{
public:
    static constexpr const char* entityName = "LocalTaskTimerSession";
    static PropertyList schemaMetadata();

    using TimerSessionFields::TimerSessionFields;
    // Fills the fields that have no declared default.
    LocalTaskTimerSession(const QUuid& taskId, const QUuid& userId, const QDateTime& startedAt);

    QUuid taskId() const { return get<QUuid>(ParentId); }
    void setTaskId(const QUuid& v) { set(ParentId, v); }
};
