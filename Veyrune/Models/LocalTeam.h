#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

class LocalTeamMember;

// A team the signed-in user owns, mirrored from the backend. Members name their
// team by `teamId`; the `members` list is declared for the store's cascade.
class LocalTeam final : public Model<LocalTeam>
{
public:
    static constexpr const char* entityName = "LocalTeam";
    enum Property { LocalId, OwnerId, Name, Desc, CreatedAt, UpdatedAt, Pending, Members };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalTeam(
        const QUuid& localId, const QUuid& ownerId, const QString& name, const std::optional<QString>& desc);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid ownerId() const { return get<QUuid>(OwnerId); }
    void setOwnerId(const QUuid& v) { set(OwnerId, v); }
    QString name() const { return get<QString>(Name); }
    void setName(const QString& v) { set(Name, v); }
    std::optional<QString> desc() const { return get<std::optional<QString>>(Desc); }
    void setDesc(const std::optional<QString>& v) { set(Desc, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
    QList<LocalTeamMember*> members() const;
    void setMembers(const QList<LocalTeamMember*>& v);
};
