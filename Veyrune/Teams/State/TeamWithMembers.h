#pragma once

#include "Team.h"
#include "TeamMember.h"

#include <QList>

// A team with its memberships, oldest first, whatever their status.
struct TeamWithMembers
{
    Team team;
    QList<TeamMember> members;

    // The members who accepted, in membership order.
    QList<TeamMember> acceptedMembers() const
    {
        QList<TeamMember> accepted;
        for (const TeamMember& member : members)
            if (member.status == TeamMemberStatus::accepted)
                accepted.append(member);
        return accepted;
    }

    // "1 member", "3 members": the count of those who accepted, as the
    // picker and the Teams tab show it.
    QString acceptedCountText() const
    {
        const qsizetype count = acceptedMembers().size();
        return QStringLiteral("%1 member%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
    }

    bool operator==(const TeamWithMembers&) const = default;
};
