#include "LocalAppointmentTimerSession.h"

PropertyList LocalAppointmentTimerSession::schemaMetadata()
{
    return TimerSessionFieldSet::singleItemSessionEntries(QStringLiteral("appointmentId"));
}
