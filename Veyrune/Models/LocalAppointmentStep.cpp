#include "LocalAppointmentStep.h"

#include "LocalAppointment.h"

PropertyList LocalAppointmentStep::schemaMetadata()
{
    return StepFieldSet::trackedStepEntries<LocalAppointment>(QStringLiteral("appointment"));
}

LocalAppointmentStep::LocalAppointmentStep(
    const QUuid& localId, const QUuid& appointmentId, const QString& title, std::optional<qint64> order)
{
    initialise(localId, appointmentId, title, order);
}

LocalAppointment* LocalAppointmentStep::appointment() const
{
    return getOne<LocalAppointment>(Parent);
}

void LocalAppointmentStep::setAppointment(LocalAppointment* v)
{
    setOne(Parent, v);
}
