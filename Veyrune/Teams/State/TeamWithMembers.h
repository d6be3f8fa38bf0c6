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

    bool operator==(const TeamWithMembers&) const = default;
};
