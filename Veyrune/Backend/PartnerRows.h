#pragma once

#include "ItemKey.h"
#include "RecordCoding.h"

// The column that names the shared item in each kind of partner row.
namespace PartnerItemKey = ItemKey;

// One partner of a shared item with the partner's profile joined in, as a partner
// view returns it. The kinds differ only in the column of the item's id.
template <const char* ItemKey>
struct PartnerLinkRowOf
{
    QUuid linkId {};
    QUuid itemId {};
    QUuid userId {};
    std::optional<QString> displayName {};
    std::optional<QString> email {};
    std::optional<QString> profilePictureUrl {};
    QString role {};
    QString status {};
    std::optional<QUuid> invitedBy {};
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("link_id", self.linkId);
        v(ItemKey, self.itemId);
        v("user_id", self.userId);
        v("display_name", self.displayName);
        v("email", self.email);
        v("profile_picture_url", self.profilePictureUrl);
        v("role", self.role);
        v("status", self.status);
        v("invited_by", self.invitedBy);
        v("created_at", self.createdAt);
    }

    static Result<PartnerLinkRowOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<PartnerLinkRowOf>(o);
    }
    bool operator==(const PartnerLinkRowOf&) const = default;
};

using PartnerLinkRow = PartnerLinkRowOf<PartnerItemKey::goal>;
using TaskPartnerLinkRow = PartnerLinkRowOf<PartnerItemKey::task>;
using HabitPartnerLinkRow = PartnerLinkRowOf<PartnerItemKey::habit>;
using EventPartnerLinkRow = PartnerLinkRowOf<PartnerItemKey::event>;
using AppointmentPartnerLinkRow = PartnerLinkRowOf<PartnerItemKey::appointment>;

// One logged partner activity on an item (a nudge, a comment, an invitation sent …).
// The payload is a flat object of strings; an empty object differs from no payload.
template <const char* ItemKey>
struct PartnerEventRowOf
{
    QUuid id {};
    QUuid itemId {};
    QUuid actorUserId {};
    std::optional<QUuid> targetUserId {};
    QString type {};
    std::optional<RecordCoding::StringMap> payload {};
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v(ItemKey, self.itemId);
        v("actor_user_id", self.actorUserId);
        v("target_user_id", self.targetUserId);
        v("type", self.type);
        v("payload", self.payload);
        v("created_at", self.createdAt);
    }

    static Result<PartnerEventRowOf> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<PartnerEventRowOf>(o);
    }
    bool operator==(const PartnerEventRowOf&) const = default;
};

using PartnerEventRow = PartnerEventRowOf<PartnerItemKey::goal>;
using EventPartnerEventRow = PartnerEventRowOf<PartnerItemKey::event>;
using AppointmentPartnerEventRow = PartnerEventRowOf<PartnerItemKey::appointment>;
