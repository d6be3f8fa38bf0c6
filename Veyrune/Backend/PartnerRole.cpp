#include "PartnerRole.h"

namespace {

template <typename Role, size_t Count>
std::optional<Role> fromRaw(QStringView raw, const std::array<Role, Count>& all)
{
    for (const Role role : all) {
        if (rawValue(role) == raw)
            return role;
    }
    return std::nullopt;
}

} // namespace

QString rawValue(PartnerRole role)
{
    switch (role) {
    case PartnerRole::viewer:
        return QStringLiteral("viewer");
    case PartnerRole::coach:
        return QStringLiteral("coach");
    case PartnerRole::participant:
        return QStringLiteral("participant");
    }
    return {};
}

QString rawValue(EventPartnerRole role)
{
    switch (role) {
    case EventPartnerRole::viewer:
        return QStringLiteral("viewer");
    case EventPartnerRole::contributor:
        return QStringLiteral("contributor");
    case EventPartnerRole::editor:
        return QStringLiteral("editor");
    }
    return {};
}

std::optional<PartnerRole> partnerRoleFromRaw(QStringView raw)
{
    return fromRaw(raw, allPartnerRoles);
}

std::optional<EventPartnerRole> eventPartnerRoleFromRaw(QStringView raw)
{
    return fromRaw(raw, allEventPartnerRoles);
}
