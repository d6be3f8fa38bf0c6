#include "LocalEventAttendee.h"

PropertyList LocalEventAttendee::schemaMetadata()
{
    return AttendeeFieldSet::attendeeEntries(QStringLiteral("eventId"));
}

LocalEventAttendee::LocalEventAttendee(const QUuid& localId, const QUuid& eventId,
    const std::optional<QUuid>& userId, const QString& name, const std::optional<QString>& email,
    const std::optional<QString>& phone, const std::optional<QString>& mailingAddress,
    const std::optional<QString>& note)
{
    initialise(localId, eventId, userId, name, { email, phone, mailingAddress, note });
}
