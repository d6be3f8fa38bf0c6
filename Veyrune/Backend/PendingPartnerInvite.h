#pragma once

#include "RecordCoding.h"

// One partner invitation addressed to the signed-in user that is not yet answered; one
// row of a pending-invite view. "goal_id" and "goal_title" name the invited item
// whatever its kind.
struct PendingPartnerInvite
{
    QUuid id {};
    QUuid goalId {};
    std::optional<QString> goalTitle {};
    std::optional<QString> inviterDisplayName {};
    std::optional<QString> inviterEmail {};
    QString invitedRole {};
    QString inviteToken {};
    QDateTime expiresAt {};
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("goal_id", self.goalId);
        v("goal_title", self.goalTitle);
        v("inviter_display_name", self.inviterDisplayName);
        v("inviter_email", self.inviterEmail);
        v("invited_role", self.invitedRole);
        v("invite_token", self.inviteToken);
        v("expires_at", self.expiresAt);
        v("created_at", self.createdAt);
    }

    static Result<PendingPartnerInvite> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<PendingPartnerInvite>(o);
    }
    // Absent optionals are left out, never written as null.
    QJsonObject toJson() const { return RecordCoding::encode(*this, RecordCoding::AbsentOptional::LeaveOut); }
    bool operator==(const PendingPartnerInvite&) const = default;
};
