#include "LocalAppointmentAppRef.h"

PropertyList LocalAppointmentAppRef::schemaMetadata()
{
    return AppRefFieldSet::userAppRefEntries(QStringLiteral("appointmentId"));
}

LocalAppointmentAppRef::LocalAppointmentAppRef(const QUuid& localId, const QUuid& appointmentId,
    const QUuid& userId, const QString& appName, const QString& appPath,
    const std::optional<QString>& bundleIdentifier)
{
    setUserId(userId);
    initialise(localId, appointmentId, appName, appPath, bundleIdentifier);
}
