#include "InvitationRow.h"

#include "Veyrune/Backend/PartnerLink.h"

namespace {

void addLocation(InvitationRow& row, const std::optional<QString>& location)
{
    if (location)
        row.details.append(QStringLiteral("Location: ") + *location);
}

} // namespace

QString InvitationRow::invitedBy(const std::optional<QString>& name, const std::optional<QString>& email)
{
    return QStringLiteral("Invited by: ") + name.value_or(email.value_or(QStringLiteral("Unknown")));
}

QString InvitationRow::roleLine(const QString& role)
{
    return QStringLiteral("Role: ") + capitalizedWords(role);
}

// A goal's participant is invited as "editor": the line names the role the
// inviter chose, as the partner list does, not the word the server keeps.
QString InvitationRow::partnerRoleLine(const QString& role)
{
    return QStringLiteral("Role: ") + PartnerLink { .role = role }.goalRoleTitle();
}

InvitationRow InvitationRow::of(const PendingPartnerInvite& invite)
{
    return InvitationRow { Kind::Partner, {}, invite.goalTitle.value_or(QStringLiteral("Unknown Goal")), {},
        { invitedBy(invite.inviterDisplayName, invite.inviterEmail), partnerRoleLine(invite.invitedRole) },
        QStringLiteral("Failed to accept invitation: "), QStringLiteral("Failed to decline invitation: ") };
}

InvitationRow InvitationRow::of(const PendingTeamMemberInvite& invite)
{
    return InvitationRow { Kind::Team, QStringLiteral("person.3.fill"),
        invite.teamName.value_or(QStringLiteral("Unknown Team")), {},
        { invitedBy(invite.inviterDisplayName, invite.inviterEmail), roleLine(invite.role) },
        QStringLiteral("Failed to accept team invitation: "),
        QStringLiteral("Failed to decline team invitation: ") };
}

InvitationRow InvitationRow::of(const AppointmentInviteDTO& invite)
{
    InvitationRow row { Kind::AppointmentPartner, QStringLiteral("calendar"), invite.title, {},
        { invitedBy(invite.inviterName, invite.inviterEmail), roleLine(invite.role) },
        QStringLiteral("Failed to accept appointment invitation: "),
        QStringLiteral("Failed to decline appointment invitation: ") };
    addLocation(row, invite.location);
    return row;
}

InvitationRow InvitationRow::of(const EventInviteDTO& invite)
{
    InvitationRow row { Kind::EventPartner, QStringLiteral("calendar.badge.clock"), invite.title, {},
        { invitedBy(invite.inviterName, invite.inviterEmail), roleLine(invite.role) },
        QStringLiteral("Failed to accept event invitation: "),
        QStringLiteral("Failed to decline event invitation: ") };
    addLocation(row, invite.location);
    return row;
}

InvitationRow InvitationRow::of(const EventAttendeeInviteDTO& invite)
{
    InvitationRow row { Kind::EventAttendee, QStringLiteral("person.crop.circle"), invite.title,
        QStringLiteral("(Attendee)"), { invitedBy(invite.inviterName, invite.inviterEmail) },
        QStringLiteral("Failed to accept event attendee invitation: "),
        QStringLiteral("Failed to decline event attendee invitation: ") };
    addLocation(row, invite.location);
    return row;
}

InvitationRow InvitationRow::of(const AppointmentAttendeeInviteDTO& invite)
{
    InvitationRow row { Kind::AppointmentAttendee, QStringLiteral("person.crop.circle"), invite.title,
        QStringLiteral("(Attendee)"), { invitedBy(invite.inviterName, invite.inviterEmail) },
        QStringLiteral("Failed to accept appointment attendee invitation: "),
        QStringLiteral("Failed to decline appointment attendee invitation: ") };
    addLocation(row, invite.location);
    return row;
}
