#include "LocalAppointmentShortcut.h"

PropertyList LocalAppointmentShortcut::schemaMetadata()
{
    return ShortcutFieldSet::shortcutEntries(QStringLiteral("appointmentId"));
}
