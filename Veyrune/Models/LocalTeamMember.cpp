#include "LocalTeamMember.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalTeamMember::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("teamId")),
        PropertyEntry::value<QUuid>(QStringLiteral("userId")),
        PropertyEntry::value<QString>(QStringLiteral("email")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("displayName")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("profilePictureUrl")),
        PropertyEntry::value<QString>(QStringLiteral("role")),
        PropertyEntry::value<QString>(QStringLiteral("status")),
        PropertyEntry::value<QUuid>(QStringLiteral("invitedBy")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")),
    };
}

LocalTeamMember::LocalTeamMember(const QUuid& localId, const QUuid& teamId, const QUuid& userId,
    const QString& email, const QString& role, const QString& status, const QUuid& invitedBy)
{
    setLocalId(localId);
    setTeamId(teamId);
    setUserId(userId);
    setEmail(email);
    setRole(role);
    setStatus(status);
    setInvitedBy(invitedBy);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
    setPending(true);
}

LocalTeamMember::LocalTeamMember(const Fields& fields)
{
    setLocalId(fields.localId);
    setTeamId(fields.teamId);
    setUserId(fields.userId);
    setEmail(fields.email);
    setDisplayName(fields.displayName);
    setProfilePictureUrl(fields.profilePictureUrl);
    setRole(fields.role);
    setStatus(fields.status);
    setInvitedBy(fields.invitedBy);
    setCreatedAt(fields.createdAt);
    setUpdatedAt(fields.updatedAt);
    setPending(fields.pending);
}
