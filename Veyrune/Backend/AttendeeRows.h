#pragma once

#include "RecordCoding.h"

// A person invited to an event or appointment ("event_attendees",
// "appointment_attendees"), as sent; "user_id" is set when the person has an
// account.
template <typename Keys>
struct AttendeeColumnsOf
{
    QUuid id {};
    QUuid itemId {};
    std::optional<QUuid> userId {};
    QString name {};
    std::optional<QString> email {};
    std::optional<QString> phone {};
    std::optional<QString> mailingAddress {};
    std::optional<QString> note {};
    QString rsvpStatus {};
    QDateTime invitedAt {};
    std::optional<QDateTime> respondedAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v(Keys::itemId, self.itemId);
        v("user_id", self.userId);
        v("name", self.name);
        v("email", self.email);
        v("phone", self.phone);
        v("mailing_address", self.mailingAddress);
        v("note", self.note);
        v("rsvp_status", self.rsvpStatus);
        v("invited_at", self.invitedAt);
        v("responded_at", self.respondedAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const AttendeeColumnsOf&) const = default;
};

// An attendee row as the pulls read it.
template <typename Keys>
struct RemoteAttendeeRowOf : AttendeeColumnsOf<Keys>
{
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        AttendeeColumnsOf<Keys>::visit(self, v);
        v("created_at", self.createdAt);
    }

    static Result<RemoteAttendeeRowOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteAttendeeRowOf>(o);
    }
    bool operator==(const RemoteAttendeeRowOf&) const = default;
};
