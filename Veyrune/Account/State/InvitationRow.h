#pragma once

#include "Veyrune/Backend/PendingInvitationRecords.h"
#include "Veyrune/Backend/PendingPartnerInvite.h"

#include <QString>
#include <QStringList>

#include <optional>

// What one row of the pending invitations shows: the kind's icon, the title
// line, the lines under it, and the words that start an answer's failure.
// Made from the record of any of the six kinds.
struct InvitationRow
{
    enum class Kind { Partner, Team, AppointmentPartner, EventPartner, EventAttendee, AppointmentAttendee };

    Kind kind = Kind::Partner;
    // The program's symbol before the title; empty for none.
    QString icon;
    QString title;
    // "(Attendee)" after the title of attendee invitations.
    QString titleSuffix;
    QStringList details;
    QString acceptErrorPrefix;
    QString declineErrorPrefix;

    static InvitationRow of(const PendingPartnerInvite& invite);
    static InvitationRow of(const PendingTeamMemberInvite& invite);
    static InvitationRow of(const AppointmentInviteDTO& invite);
    static InvitationRow of(const EventInviteDTO& invite);
    static InvitationRow of(const EventAttendeeInviteDTO& invite);
    static InvitationRow of(const AppointmentAttendeeInviteDTO& invite);

    // "Invited by: " the name, else the address, else "Unknown"; an empty
    // name is shown as it is.
    static QString invitedBy(const std::optional<QString>& name, const std::optional<QString>& email);
    // "Role: " in the words the inviter chose from: a partner's "editor" is
    // the Participant of the goal and task sheets.
    static QString partnerRoleLine(const QString& role);
    // "Role: " with the first letter of each word in upper case.
    static QString roleLine(const QString& role);

    bool operator==(const InvitationRow&) const = default;
};
