#pragma once

#include "AttendeeFieldSet.h"

// Named by its event's id only: deleting the event leaves its attendees.
class LocalEventAttendee final : public AttendeeFields<LocalEventAttendee>
{
public:
    static constexpr const char* entityName = "LocalEventAttendee";
    static PropertyList schemaMetadata();

    using AttendeeFields::AttendeeFields;
    LocalEventAttendee(const QUuid& localId, const QUuid& eventId, const std::optional<QUuid>& userId,
        const QString& name, const std::optional<QString>& email, const std::optional<QString>& phone,
        const std::optional<QString>& mailingAddress, const std::optional<QString>& note);

    QUuid eventId() const { return get<QUuid>(ParentId); }
    void setEventId(const QUuid& v) { set(ParentId, v); }
};
