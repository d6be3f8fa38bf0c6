#pragma once

#include "ShortcutFieldSet.h"

// Outside the app's store: no relationship reaches it and nothing creates one
// beyond a record holding the declared defaults.
class LocalAppointmentShortcut final : public ShortcutFields<LocalAppointmentShortcut>
{
public:
    static constexpr const char* entityName = "LocalAppointmentShortcut";
    static PropertyList schemaMetadata();

    using ShortcutFields::ShortcutFields;
    LocalAppointmentShortcut() = default;

    QUuid appointmentId() const { return get<QUuid>(ParentId); }
    void setAppointmentId(const QUuid& v) { set(ParentId, v); }
};
