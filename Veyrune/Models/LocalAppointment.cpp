#include "LocalAppointment.h"

#include "LocalAppointmentAppRef.h"
#include "LocalAppointmentStep.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalAppointment::schemaMetadata()
{
    return ScheduleFieldSet::eventEntries<LocalAppointmentStep, LocalAppointmentAppRef>(
        QStringLiteral("appointment"), QStringLiteral("appointmentApps"));
}

LocalAppointment::LocalAppointment(const QUuid& localId, const QString& title,
    const std::optional<QString>& desc, const std::optional<QString>& location,
    const std::optional<QString>& attendees)
{
    setLocalId(localId);
    setTitle(title);
    setDesc(desc);
    setLocation(location);
    setAttendees(attendees);
    setUpdatedAt(Clock::now());
}

QList<LocalAppointmentStep*> LocalAppointment::steps() const
{
    return getList<LocalAppointmentStep>(Steps);
}

void LocalAppointment::setSteps(const QList<LocalAppointmentStep*>& v)
{
    setList(Steps, v);
}

QList<LocalAppointmentAppRef*> LocalAppointment::appointmentApps() const
{
    return getList<LocalAppointmentAppRef>(Apps);
}

void LocalAppointment::setAppointmentApps(const QList<LocalAppointmentAppRef*>& v)
{
    setList(Apps, v);
}
