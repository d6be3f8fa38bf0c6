#pragma once

#include "RecordCoding.h"

// What the invitation, cancellation and rescheduling functions of events and
// appointments answer, and the notice bodies the client forwards from them.

// One person a notice goes to, as the lifecycle functions list them. The
// reply is optional for both notices alike: a rescheduling lists none, and
// the mail service reads each reply from its own rows.
struct NoticeAttendee
{
    QString name {};
    std::optional<QString> email {};
    std::optional<QUuid> userId {};
    std::optional<QString> rsvpStatus {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("name", self.name);
        v("email", self.email);
        v("user_id", self.userId);
        v("rsvp_status", self.rsvpStatus);
    }

    static Result<NoticeAttendee> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<NoticeAttendee>(o);
    }
    // Absent values are left out, never written as null.
    QJsonObject toJson() const { return RecordCoding::encode(*this, RecordCoding::AbsentOptional::LeaveOut); }
    bool operator==(const NoticeAttendee&) const = default;
};

namespace NoticeAttendees {

// The required "attendees" array of an answer; one entry that does not
// decode fails the whole answer.
Result<QList<NoticeAttendee>> read(const QJsonObject& answer);
QJsonArray write(const QList<NoticeAttendee>& attendees);

} // namespace NoticeAttendees

// A partner invitation as the inviter reads it back from the pending view,
// by its id, to address the invitation e-mail. The start is the view's text.
template <typename Keys>
struct InviteDetailsOf
{
    QUuid inviteId {};
    QUuid itemId {};
    QString inviteeEmail {};
    std::optional<QString> inviterName {};
    QString title {};
    std::optional<QString> startDate {};
    std::optional<QString> location {};
    QString token {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("invite_id", self.inviteId);
        v(Keys::itemId, self.itemId);
        v("invitee_email", self.inviteeEmail);
        v("inviter_name", self.inviterName);
        v(Keys::title, self.title);
        v(Keys::startDate, self.startDate);
        v(Keys::location, self.location);
        v("token", self.token);
    }

    static Result<InviteDetailsOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<InviteDetailsOf>(o);
    }
    bool operator==(const InviteDetailsOf&) const = default;
};

// The answer of "cancel_event" or "cancel_appointment": what the
// cancellation notice needs.
template <typename Keys>
struct CancelResponseOf
{
    QUuid itemId {};
    QString title {};
    std::optional<QString> location {};
    std::optional<QDateTime> startDate {};
    QString reason {};
    QString cancelledByName {};
    std::optional<QString> cancelledByEmail {};
    QList<NoticeAttendee> attendees {};
    // The attendees are read beside the fields (withAttendees).
    static constexpr bool readsMoreThanItsFields = true;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v(Keys::itemId, self.itemId);
        v(Keys::title, self.title);
        v(Keys::location, self.location);
        v(Keys::cancelledStart, self.startDate);
        v(Keys::cancellationReason, self.reason);
        v("cancelled_by_name", self.cancelledByName);
        v("cancelled_by_email", self.cancelledByEmail);
    }

    static Result<CancelResponseOf> fromJson(const QJsonObject& o)
    {
        return withAttendees(RecordCoding::decode<CancelResponseOf>(o), o);
    }
    // The body of the cancellation notice: every value from the answer,
    // absent ones left out.
    QJsonObject toJson() const { return noticeBody(*this); }
    bool operator==(const CancelResponseOf&) const = default;

    template <typename Response>
    static Result<Response> withAttendees(Result<Response> response, const QJsonObject& o)
    {
        if (!response)
            return response;
        Result<QList<NoticeAttendee>> attendees = NoticeAttendees::read(o);
        if (!attendees)
            return attendees.error();
        response->attendees = std::move(attendees).value();
        return response;
    }
    template <typename Response>
    static QJsonObject noticeBody(const Response& response)
    {
        QJsonObject body = RecordCoding::encode(response, RecordCoding::AbsentOptional::LeaveOut);
        body.insert(QStringLiteral("attendees"), NoticeAttendees::write(response.attendees));
        return body;
    }
};

// The answer of "reschedule_event" or "reschedule_appointment".
template <typename Keys>
struct RescheduleResponseOf
{
    QUuid itemId {};
    QString title {};
    std::optional<QString> location {};
    QDateTime oldStartDate {};
    QDateTime newStartDate {};
    QString rescheduleReason {};
    QString rescheduledByName {};
    std::optional<QString> rescheduledByEmail {};
    QList<NoticeAttendee> attendees {};
    static constexpr bool readsMoreThanItsFields = true;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v(Keys::itemId, self.itemId);
        v(Keys::title, self.title);
        v(Keys::location, self.location);
        v("old_start_date", self.oldStartDate);
        v("new_start_date", self.newStartDate);
        v("reschedule_reason", self.rescheduleReason);
        v("rescheduled_by_name", self.rescheduledByName);
        v("rescheduled_by_email", self.rescheduledByEmail);
    }

    static Result<RescheduleResponseOf> fromJson(const QJsonObject& o)
    {
        return CancelResponseOf<Keys>::withAttendees(RecordCoding::decode<RescheduleResponseOf>(o), o);
    }
    QJsonObject toJson() const { return CancelResponseOf<Keys>::noticeBody(*this); }
    bool operator==(const RescheduleResponseOf&) const = default;
};
