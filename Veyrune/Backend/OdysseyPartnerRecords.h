#pragma once

#include "PartnerLink.h"
#include "RecordCoding.h"

// One partner of an odyssey with the partner's profile joined in, as
// "v_odyssey_partners" lists it.
struct RemoteOdysseyPartnerDTO
{
    QUuid id {};
    QUuid odysseyId {};
    QUuid userId {};
    QString role {};
    QString status {};
    std::optional<QUuid> invitedBy {};
    QDateTime createdAt {};
    std::optional<QString> displayName {};
    std::optional<QString> email {};
    std::optional<QString> profilePictureUrl {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("odyssey_id", self.odysseyId);
        v("user_id", self.userId);
        v("role", self.role);
        v("status", self.status);
        v("invited_by", self.invitedBy);
        v("created_at", self.createdAt);
        v("display_name", self.displayName);
        v("email", self.email);
        v("profile_picture_url", self.profilePictureUrl);
    }

    static Result<RemoteOdysseyPartnerDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteOdysseyPartnerDTO>(o);
    }
    // The odyssey's id goes where the detail screens read the shared item's.
    PartnerLink toPartnerLink() const
    {
        return { id, odysseyId, userId, displayName, email, profilePictureUrl, role, status, invitedBy,
            createdAt };
    }
    bool operator==(const RemoteOdysseyPartnerDTO&) const = default;
};

// An "odyssey_partners" row a team assignment writes, upserted on
// ("odyssey_id", "user_id"): an existing partner takes the role and is active again.
struct OdysseyPartnerUpsert
{
    QUuid odysseyId {};
    QUuid userId {};
    QString role {};
    QString status {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("odyssey_id", self.odysseyId);
        v("user_id", self.userId);
        v("role", self.role);
        v("status", self.status);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const OdysseyPartnerUpsert&) const = default;
};

// The arguments of "invite_odyssey_partner".
struct InviteOdysseyPartnerParams
{
    QUuid odysseyId {};
    // The address, or none for someone invited by account.
    std::optional<QString> inviteeEmail {};
    QString invitedRole {};
    std::optional<QUuid> inviteeUserId {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("p_odyssey_id", self.odysseyId);
        v("p_invitee_email", self.inviteeEmail);
        v("p_invited_role", self.invitedRole);
        v("p_invitee_user_id", self.inviteeUserId);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const InviteOdysseyPartnerParams&) const = default;
};

// The arguments of "remove_odyssey_partner".
struct RemoveOdysseyPartnerParams
{
    QUuid odysseyId {};
    QUuid partnerUserId {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("p_odyssey_id", self.odysseyId);
        v("p_partner_user_id", self.partnerUserId);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const RemoveOdysseyPartnerParams&) const = default;
};
