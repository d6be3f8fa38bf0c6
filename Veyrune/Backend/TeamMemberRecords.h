#pragma once

#include "RecordCoding.h"

// One membership of a team as "v_team_members" lists it, with the member's
// profile joined in: who, how far the invitation went, and what the team
// picker shows of them. A member invited by address alone has no account yet.
struct TeamMemberDTO
{
    QUuid id {};
    QUuid teamId {};
    std::optional<QUuid> userId {};
    QString email {};
    std::optional<QString> displayName {};
    std::optional<QString> profilePictureUrl {};
    QString role {};
    QString status {};
    QUuid invitedBy {};
    QDateTime createdAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("team_id", self.teamId);
        v("user_id", self.userId);
        v("email", self.email);
        v("display_name", self.displayName);
        v("profile_picture_url", self.profilePictureUrl);
        v("role", self.role);
        v("status", self.status);
        v("invited_by", self.invitedBy);
        v("created_at", self.createdAt);
        v("updated_at", self.updatedAt);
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

// The body of an insert into "team_members": a new membership is "pending"
// and names who invited the member. Someone invited by address alone has no
// account yet and goes without a user id.
struct CreateTeamMemberDTO
{
    QUuid teamId {};
    std::optional<QUuid> userId {};
    QString email {};
    QString role {};
    QString status {};
    QUuid invitedBy {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("team_id", self.teamId);
        v("user_id", self.userId);
        v("email", self.email);
        v("role", self.role);
        v("status", self.status);
        v("invited_by", self.invitedBy);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
};
