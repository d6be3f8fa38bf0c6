#include "TeamMember.h"

#include "TeamInitials.h"

#include "Veyrune/Models/ItemRole.h"

TeamMember TeamMember::fromRow(const TeamMemberDTO& row)
{
    TeamMember member { row.id, row.teamId, row.userId, row.email, row.displayName, row.profilePictureUrl,
        TeamMemberRole::viewer, TeamMemberStatus::pending, row.invitedBy, row.createdAt, row.updatedAt };
    if (ItemRoles::fromRawValue(row.role) == ItemRole::participant)
        member.role = TeamMemberRole::participant;
    if (row.status == u"accepted")
        member.status = TeamMemberStatus::accepted;
    else if (row.status == u"declined")
        member.status = TeamMemberStatus::declined;
    return member;
}

QString TeamMember::shownName() const
{
    return displayName && !displayName->isEmpty() ? *displayName : email;
}

QString TeamMember::initials() const
{
    const QStringList words = TeamInitials::words(displayName.value_or(QString()));
    if (words.size() >= 2)
        return (TeamInitials::leading(words[0], 1) + TeamInitials::leading(words[1], 1)).toUpper();
    if (words.size() == 1)
        return TeamInitials::leading(words.first(), 1).toUpper();
    return TeamInitials::leading(email, 1).toUpper();
}

QString TeamMember::roleName(TeamMemberRole role)
{
    return role == TeamMemberRole::participant ? QStringLiteral("Participant") : QStringLiteral("Viewer");
}

QString TeamMember::statusName(TeamMemberStatus status)
{
    switch (status) {
    case TeamMemberStatus::accepted:
        return QStringLiteral("Accepted");
    case TeamMemberStatus::declined:
        return QStringLiteral("Declined");
    case TeamMemberStatus::pending:
        break;
    }
    return QStringLiteral("Pending");
}

QString TeamMember::roleText(TeamMemberRole role)
{
    return ItemRoles::rawValue(
        role == TeamMemberRole::participant ? ItemRole::participant : ItemRole::viewer);
}
