#pragma once

#include "StepFieldSet.h"

class LocalAppointment;

// An appointment's checklist step; it also records who completed and who deleted it.
class LocalAppointmentStep final : public StepFields<LocalAppointmentStep, TrackedStepPositions>
{
public:
    static constexpr const char* entityName = "LocalAppointmentStep";
    static PropertyList schemaMetadata();

    using StepFields::StepFields;
    LocalAppointmentStep(
        const QUuid& localId, const QUuid& appointmentId, const QString& title, std::optional<qint64> order);

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
    LocalAppointment* appointment() const;
    void setAppointment(LocalAppointment* v);
};
