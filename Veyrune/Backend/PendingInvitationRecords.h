#pragma once

#include "RecordCoding.h"

// The invitations of events and appointments that wait for the signed-in
// user's answer, and the team memberships the user is invited to, as the
// pending-invitation views return them. Each row is answered by its id.
//
// The records read the keys the invitation list shows and answers with, and
// no more: the views also carry the token, status, expiry, invitee and
// creation stamp, which this program never reads (the server checks status
// and expiry itself when an answer comes). Required there, a key no screen
// uses (a null "expires_at", an invitee known by address only) would hide
// an invitation the user could still answer.

namespace InvitationItemKey {
inline constexpr char eventTitle[] = "event_title";
inline constexpr char eventLocation[] = "event_location";
inline constexpr char appointmentTitle[] = "appointment_title";
inline constexpr char appointmentLocation[] = "appointment_location";
} // namespace InvitationItemKey

// An invitation to become a partner of an event or appointment.
template <const char* TitleKey, const char* LocationKey>
struct PartnerInviteOf
{
    QUuid inviteId {};
    QString role {};
    QString title {};
    std::optional<QString> location {};
    std::optional<QString> inviterName {};
    std::optional<QString> inviterEmail {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("invite_id", self.inviteId);
        v("role", self.role);
        v(TitleKey, self.title);
        v(LocationKey, self.location);
        v("inviter_name", self.inviterName);
        v("inviter_email", self.inviterEmail);
    }

    static Result<PartnerInviteOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<PartnerInviteOf>(o);
    }
    bool operator==(const PartnerInviteOf&) const = default;
};

// An invitation to attend an event or appointment.
template <const char* TitleKey, const char* LocationKey>
struct AttendeeInviteOf
{
    QUuid inviteId {};
    QString title {};
    std::optional<QString> location {};
    std::optional<QString> inviterName {};
    std::optional<QString> inviterEmail {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("invite_id", self.inviteId);
        v(TitleKey, self.title);
        v(LocationKey, self.location);
        v("inviter_name", self.inviterName);
        v("inviter_email", self.inviterEmail);
    }

    static Result<AttendeeInviteOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<AttendeeInviteOf>(o);
    }
    bool operator==(const AttendeeInviteOf&) const = default;
};

using EventInviteDTO = PartnerInviteOf<InvitationItemKey::eventTitle, InvitationItemKey::eventLocation>;
using AppointmentInviteDTO
    = PartnerInviteOf<InvitationItemKey::appointmentTitle, InvitationItemKey::appointmentLocation>;
using EventAttendeeInviteDTO
    = AttendeeInviteOf<InvitationItemKey::eventTitle, InvitationItemKey::eventLocation>;
using AppointmentAttendeeInviteDTO
    = AttendeeInviteOf<InvitationItemKey::appointmentTitle, InvitationItemKey::appointmentLocation>;

// A team membership of the signed-in user that waits for an answer; a row
// of "v_team_members", with who sent it.
struct PendingTeamMemberInvite
{
    QUuid id {};
    std::optional<QString> teamName {};
    std::optional<QString> inviterDisplayName {};
    std::optional<QString> inviterEmail {};
    QString role {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("team_name", self.teamName);
        v("inviter_display_name", self.inviterDisplayName);
        v("inviter_email", self.inviterEmail);
        v("role", self.role);
    }

    static Result<PendingTeamMemberInvite> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<PendingTeamMemberInvite>(o);
    }
    bool operator==(const PendingTeamMemberInvite&) const = default;
};
