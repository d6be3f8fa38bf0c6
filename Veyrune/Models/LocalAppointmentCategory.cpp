#include "LocalAppointmentCategory.h"

PropertyList LocalAppointmentCategory::schemaMetadata()
{
    return LinkFieldSet::userLinkEntries(QStringLiteral("appointmentId"), QStringLiteral("categoryId"));
}

LocalAppointmentCategory::LocalAppointmentCategory(const QUuid& appointmentId, const QUuid& categoryId,
    const QUuid& userId, const std::optional<QDateTime>& createdAt)
{
    initialise(appointmentId, categoryId, userId, createdAt);
}
