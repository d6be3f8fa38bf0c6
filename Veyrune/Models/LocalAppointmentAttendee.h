#pragma once

#include "AttendeeFieldSet.h"

// Named by its appointment's id only: deleting the appointment leaves its attendees.
class LocalAppointmentAttendee final : public AttendeeFields<LocalAppointmentAttendee>
{
public:
    static constexpr const char* entityName = "LocalAppointmentAttendee";
    static PropertyList schemaMetadata();

    using AttendeeFields::AttendeeFields;
    LocalAppointmentAttendee(const QUuid& localId, const QUuid& appointmentId,
        const std::optional<QUuid>& userId, const QString& name, const std::optional<QString>& email,
        const std::optional<QString>& phone, const std::optional<QString>& mailingAddress,
        const std::optional<QString>& note);

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
};
