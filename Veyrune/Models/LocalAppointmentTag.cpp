#include "LocalAppointmentTag.h"

PropertyList LocalAppointmentTag::schemaMetadata()
{
    return LinkFieldSet::userLinkEntries(QStringLiteral("appointmentId"), QStringLiteral("tagId"));
}

LocalAppointmentTag::LocalAppointmentTag(const QUuid& appointmentId, const QUuid& tagId, const QUuid& userId,
    const std::optional<QDateTime>& createdAt)
{
    initialise(appointmentId, tagId, userId, createdAt);
}
