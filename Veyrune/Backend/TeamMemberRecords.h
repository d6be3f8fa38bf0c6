#pragma once

#include "RecordCoding.h"

// One membership of a team as "v_team_members" lists it, with what making
// the team's people partners of an item needs: who, and how far the
// invitation went. A member invited by address alone has no account yet.
struct TeamMemberDTO
{
    QUuid id {};
    QUuid teamId {};
    std::optional<QUuid> userId {};
    QString status {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("team_id", self.teamId);
        v("user_id", self.userId);
        v("status", self.status);
    }

    static Result<TeamMemberDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<TeamMemberDTO>(o);
    }
    // A declined membership ends there; every other status counts as pending
    // or accepted.
    bool hasDeclined() const { return status == QLatin1String("declined"); }
    bool operator==(const TeamMemberDTO&) const = default;
};
