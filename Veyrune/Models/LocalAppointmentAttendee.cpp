#include "LocalAppointmentAttendee.h"

PropertyList LocalAppointmentAttendee::schemaMetadata()
{
    return AttendeeFieldSet::attendeeEntries(QStringLiteral("appointmentId"));
}

LocalAppointmentAttendee::LocalAppointmentAttendee(const QUuid& localId, const QUuid& appointmentId,
    const std::optional<QUuid>& userId, const QString& name, const std::optional<QString>& email,
    const std::optional<QString>& phone, const std::optional<QString>& mailingAddress,
    const std::optional<QString>& note)
{
    initialise(localId, appointmentId, userId, name, { email, phone, mailingAddress, note });
}
