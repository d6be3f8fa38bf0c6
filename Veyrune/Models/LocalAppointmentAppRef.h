#pragma once

#include "AppRefFieldSet.h"

// An application one user linked to an appointment.
class LocalAppointmentAppRef final : public AppRefFields<LocalAppointmentAppRef, UserAppRefPositions>
{
public:
    static constexpr const char* entityName = "LocalAppointmentAppRef";
    static PropertyList schemaMetadata();

    using AppRefFields::AppRefFields;
    LocalAppointmentAppRef(const QUuid& localId, const QUuid& appointmentId, const QUuid& userId,
        const QString& appName, const QString& appPath, const std::optional<QString>& bundleIdentifier);

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
};
