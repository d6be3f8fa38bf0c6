#include "LocalTeam.h"

#include "LocalTeamMember.h"
#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalTeam::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("ownerId")),
        PropertyEntry::value<QString>(QStringLiteral("name")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("desc")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")),
        PropertyEntry::toMany<LocalTeamMember>(QStringLiteral("members"), DeleteRule::Cascade),
    };
}

QList<LocalTeamMember*> LocalTeam::members() const
{
    return getList<LocalTeamMember>(Members);
}

void LocalTeam::setMembers(const QList<LocalTeamMember*>& v)
{
    setList(Members, v);
}

LocalTeam::LocalTeam(
    const QUuid& localId, const QUuid& ownerId, const QString& name, const std::optional<QString>& desc)
{
    setLocalId(localId);
    setOwnerId(ownerId);
    setName(name);
    setDesc(desc);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
    setPending(true);
}
