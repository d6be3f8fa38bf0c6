#pragma once

#include "ScheduleFields.h"

class LocalAppointmentStep;
class LocalAppointmentAppRef;

// An appointment: the schedulable field set without block and work times, with a place,
// free-text attendees, a lifecycle state and a contributors-only checklist.
class LocalAppointment final : public ScheduleFields<LocalAppointment, EventPositions>
{
public:
    static constexpr const char* entityName = "LocalAppointment";
    static PropertyList schemaMetadata();

    using ScheduleFields::ScheduleFields;
    // Stores the arguments and stamps `updatedAt`; the status stays absent.
    LocalAppointment(const QUuid& localId, const QString& title, const std::optional<QString>& desc,
        const std::optional<QString>& location, const std::optional<QString>& attendees);

    std::optional<QUuid> appointmentOwnerId() const { return get<std::optional<QUuid>>(OwnerId); }
    void setAppointmentOwnerId(const std::optional<QUuid>& v) { set(OwnerId, v); }
    std::optional<QString> appointmentOwnerName() const { return get<std::optional<QString>>(OwnerName); }
    void setAppointmentOwnerName(const std::optional<QString>& v) { set(OwnerName, v); }
    QList<LocalAppointmentStep*> steps() const;
    void setSteps(const QList<LocalAppointmentStep*>& v);
    QList<LocalAppointmentAppRef*> appointmentApps() const;
    void setAppointmentApps(const QList<LocalAppointmentAppRef*>& v);
};
