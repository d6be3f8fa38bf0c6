#include "PartnerRole.h"

#include "Veyrune/Models/ItemRole.h"

namespace {

// The offered role among every role an item is shared in.
ItemRole itemRole(PartnerRole role)
{
    switch (role) {
    case PartnerRole::viewer:
        return ItemRole::viewer;
    case PartnerRole::coach:
        return ItemRole::coach;
    case PartnerRole::participant:
        return ItemRole::participant;
    }
    return ItemRole::viewer;
}

ItemRole itemRole(EventPartnerRole role)
{
    switch (role) {
    case EventPartnerRole::viewer:
        return ItemRole::viewer;
    case EventPartnerRole::contributor:
        return ItemRole::contributor;
    case EventPartnerRole::editor:
        return ItemRole::editor;
    }
    return ItemRole::viewer;
}

template <typename Role, size_t Count>
std::optional<Role> fromRaw(QStringView raw, const std::array<Role, Count>& all)
{
    const std::optional<ItemRole> read = ItemRoles::fromRawValue(raw);
    for (const Role role : all) {
        if (itemRole(role) == read)
            return role;
    }
    return std::nullopt;
}

} // namespace

QString rawValue(PartnerRole role)
{
    return ItemRoles::rawValue(itemRole(role));
}

QString rawValue(EventPartnerRole role)
{
    return ItemRoles::rawValue(itemRole(role));
}

std::optional<PartnerRole> partnerRoleFromRaw(QStringView raw)
{
    return fromRaw(raw, allPartnerRoles);
}

std::optional<EventPartnerRole> eventPartnerRoleFromRaw(QStringView raw)
{
    return fromRaw(raw, allEventPartnerRoles);
}
