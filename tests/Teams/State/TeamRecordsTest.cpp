#include "Support/CaseName.h"

#include "Veyrune/Teams/State/Team.h"
#include "Veyrune/Teams/State/TeamMember.h"

#include <gtest/gtest.h>

// What the team records make of the server's rows: the avatars' letters,
// the name shown for a member, and roles and statuses read leniently.

namespace {

struct InitialsCase
{
    const char* name;
    QString text;
    QString teamInitials;
    QString memberInitials; // a member with this display name and "zoe@example.test"
};

class TeamInitialsTest : public ::testing::TestWithParam<InitialsCase>
{ };

TEST_P(TeamInitialsTest, Letters)
{
    Team team;
    team.name = GetParam().text;
    EXPECT_EQ(team.initials(), GetParam().teamInitials);
    TeamMember member;
    member.displayName = GetParam().text;
    member.email = QStringLiteral("zoe@example.test");
    EXPECT_EQ(member.initials(), GetParam().memberInitials);
}

INSTANTIATE_TEST_SUITE_P(Names, TeamInitialsTest,
    ::testing::Values(InitialsCase { "twoWords", "morning runners", "MR", "MR" },
        InitialsCase { "extraSpaces", "  morning   runners  ", "MR", "MR" },
        InitialsCase { "threeWords", "the early birds", "TE", "TE" },
        InitialsCase { "oneWord", "climbers", "CL", "C" }, InitialsCase { "oneLetter", "x", "X", "X" },
        InitialsCase { "blank", "   ", "T", "Z" }, InitialsCase { "empty", "", "T", "Z" },
        InitialsCase { "tabsDoNotSplit", "night\towls", "NI", "N" },
        InitialsCase { "accentedLetters", QStringLiteral(u"e\u0301mile zola"), QStringLiteral(u"E\u0301Z"),
            QStringLiteral(u"E\u0301Z") }),
    CaseName());

TEST(TeamMemberTest, WithoutADisplayNameTheAddressStandsIn)
{
    TeamMember member;
    member.email = QStringLiteral("zoe@example.test");
    EXPECT_EQ(member.shownName(), u"zoe@example.test");
    EXPECT_EQ(member.initials(), u"Z");
    member.displayName = QString();
    EXPECT_EQ(member.shownName(), u"zoe@example.test") << "an empty name counts as none";
    member.displayName = QStringLiteral("Zoë Park");
    EXPECT_EQ(member.shownName(), u"Zoë Park");
    member.displayName.reset();
    member.email.clear();
    EXPECT_EQ(member.initials(), QString());
}

TEST(TeamMemberTest, RolesAndStatusesAreReadLeniently)
{
    const struct
    {
        const char* role;
        TeamMemberRole expectedRole;
        const char* status;
        TeamMemberStatus expectedStatus;
    } rows[] = {
        { "participant", TeamMemberRole::participant, "accepted", TeamMemberStatus::accepted },
        { "viewer", TeamMemberRole::viewer, "declined", TeamMemberStatus::declined },
        { "Participant", TeamMemberRole::viewer, "pending", TeamMemberStatus::pending },
        { "coach", TeamMemberRole::viewer, "ACCEPTED", TeamMemberStatus::pending },
        { "", TeamMemberRole::viewer, "invited", TeamMemberStatus::pending },
    };
    for (const auto& row : rows) {
        TeamMemberDTO dto;
        dto.role = QString::fromLatin1(row.role);
        dto.status = QString::fromLatin1(row.status);
        const TeamMember member = TeamMember::fromRow(dto);
        EXPECT_EQ(member.role, row.expectedRole) << row.role;
        EXPECT_EQ(member.status, row.expectedStatus) << row.status;
    }
}

TEST(TeamMemberTest, AMembershipRowDecodes)
{
    const QJsonObject full { { "id", "6F0C8F0E-1B1A-4C36-9E1B-2B1F3C4D5E6F" },
        { "team_id", "0D3C4A63-7B8E-4F2C-A1D0-9C8B7A6F5E4D" }, { "user_id", QJsonValue() },
        { "email", "zoe@example.test" }, { "display_name", QJsonValue() }, { "role", "participant" },
        { "status", "pending" }, { "invited_by", "1A2B3C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D" },
        { "created_at", "2026-03-01T09:30:00.123456+00:00" }, { "updated_at", "2026-03-01T09:30:00Z" },
        { "team_name", "Climbers" } };
    const auto decoded = TeamMemberDTO::fromJson(full);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message.toStdString();
    EXPECT_FALSE(decoded->userId) << "invited by address, no account yet";
    EXPECT_FALSE(decoded->displayName);
    EXPECT_FALSE(decoded->profilePictureUrl) << "a missing key is none";
    EXPECT_EQ(decoded->createdAt, QDateTime::fromString("2026-03-01T09:30:00.123Z", Qt::ISODateWithMs));

    QJsonObject withoutEmail = full;
    withoutEmail.remove("email");
    EXPECT_FALSE(TeamMemberDTO::fromJson(withoutEmail).ok());
}

} // namespace
