#pragma once

#include "TimerSessionFieldSet.h"

// Declared only: appointments have no timed work sessions, and the app's store
// does not hold this model.
class LocalAppointmentTimerSession final
    : public TimerSessionFields<LocalAppointmentTimerSession, SingleItemSessionPositions>
{
public:
    static constexpr const char* entityName = "LocalAppointmentTimerSession";
    static PropertyList schemaMetadata();

    using TimerSessionFields::TimerSessionFields;
    LocalAppointmentTimerSession() = default;

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
};
