#include "Veyrune/Account/State/InvitationRow.h"

#include <gtest/gtest.h>

// What a pending invitation's row says, from the record of each kind; only
// absent values fall back, an empty text shows as it is.

namespace {

TEST(InvitationRowTest, PartnerAndTeamRowsFallBackOnlyForAbsentValues)
{
    PendingPartnerInvite partner;
    partner.invitedRole = QStringLiteral("participant");
    InvitationRow row = InvitationRow::of(partner);
    EXPECT_EQ(row.title, u"Unknown Goal");
    EXPECT_EQ(row.details, QStringList({ "Invited by: Unknown", "Role: Participant" }));
    EXPECT_EQ(row.acceptErrorPrefix, u"Failed to accept invitation: ");

    partner.goalTitle = QStringLiteral("Run a marathon");
    partner.inviterEmail = QStringLiteral("ann@example.com");
    EXPECT_EQ(InvitationRow::of(partner).details.first(), u"Invited by: ann@example.com");
    partner.inviterDisplayName = QString();
    EXPECT_EQ(InvitationRow::of(partner).details.first(), u"Invited by: ") << "an empty name is shown";
    EXPECT_EQ(InvitationRow::of(partner).title, u"Run a marathon");

    // The role in the words the inviter chose it by.
    for (const auto& [stored, shown] : { std::pair { "editor", "Role: Participant" },
             std::pair { "VIEWER", "Role: Viewer" }, std::pair { "coach", "Role: Coach" } }) {
        partner.invitedRole = QString::fromLatin1(stored);
        EXPECT_EQ(InvitationRow::of(partner).details.last(), QString::fromLatin1(shown)) << stored;
    }

    PendingTeamMemberInvite team;
    team.role = QStringLiteral("team lead");
    row = InvitationRow::of(team);
    EXPECT_EQ(row.title, u"Unknown Team");
    EXPECT_EQ(row.details.last(), u"Role: Team Lead");
    EXPECT_EQ(row.declineErrorPrefix, u"Failed to decline team invitation: ");
}

TEST(InvitationRowTest, EventAndAppointmentRowsShowALocationOnlyWhenThereIsOne)
{
    EventInviteDTO event;
    event.title = QStringLiteral("Offsite");
    event.role = QStringLiteral("CONTRIBUTOR");
    event.inviterName = QStringLiteral("Ben");
    EXPECT_EQ(InvitationRow::of(event).details, QStringList({ "Invited by: Ben", "Role: Contributor" }));
    event.location = QString();
    EXPECT_EQ(InvitationRow::of(event).details.last(), u"Location: ");
    event.location = QStringLiteral("Room 4");
    EXPECT_EQ(InvitationRow::of(event).details.last(), u"Location: Room 4");

    AppointmentAttendeeInviteDTO attendee;
    attendee.title = QStringLiteral("Dentist");
    const InvitationRow row = InvitationRow::of(attendee);
    EXPECT_EQ(row.titleSuffix, u"(Attendee)");
    EXPECT_EQ(row.details, QStringList { "Invited by: Unknown" }) << "no role line for attendees";
    EXPECT_EQ(row.acceptErrorPrefix, u"Failed to accept appointment attendee invitation: ");
    EXPECT_EQ(row.declineErrorPrefix, u"Failed to decline appointment attendee invitation: ");
}

} // namespace
