#pragma once

#include <QString>

#include <array>
#include <optional>

// The role a partner is invited in on goals, tasks, habits and odysseys.
enum class PartnerRole { viewer, coach, participant };

// The role a partner is invited in on events and appointments.
enum class EventPartnerRole { viewer, contributor, editor };

inline constexpr std::array<PartnerRole, 3> allPartnerRoles { PartnerRole::viewer, PartnerRole::coach,
    PartnerRole::participant };
inline constexpr std::array<EventPartnerRole, 3> allEventPartnerRoles { EventPartnerRole::viewer,
    EventPartnerRole::contributor, EventPartnerRole::editor };

QString rawValue(PartnerRole role);
QString rawValue(EventPartnerRole role);

// Exact, case-sensitive match of the raw value; any other text gives no role.
std::optional<PartnerRole> partnerRoleFromRaw(QStringView raw);
std::optional<EventPartnerRole> eventPartnerRoleFromRaw(QStringView raw);
