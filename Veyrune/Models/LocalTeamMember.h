#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One user's membership in a team, with the default role and the invitation's state.
class LocalTeamMember final : public Model<LocalTeamMember>
{
public:
    static constexpr const char* entityName = "LocalTeamMember";
    enum Property {
        LocalId,
        TeamId,
        UserId,
        Email,
        DisplayName,
        ProfilePictureUrl,
        Role,
        Status,
        InvitedBy,
        CreatedAt,
        UpdatedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    // Every column of a membership, as a pull brings it.
    struct Fields
    {
        QUuid localId;
        QUuid teamId;
        QUuid userId;
        QString email;
        std::optional<QString> displayName;
        std::optional<QString> profilePictureUrl;
        QString role;
        QString status;
        QUuid invitedBy;
        QDateTime createdAt;
        QDateTime updatedAt;
        bool pending = false;
    };

    using Model::Model;
    // A membership made here: stamped now, waiting to go up.
    LocalTeamMember(const QUuid& localId, const QUuid& teamId, const QUuid& userId, const QString& email,
        const QString& role, const QString& status, const QUuid& invitedBy);
    // Each column written once: a pull makes thousands of them.
    explicit LocalTeamMember(const Fields& fields);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid teamId() const { return get<QUuid>(TeamId); }
    void setTeamId(const QUuid& v) { set(TeamId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    QString email() const { return get<QString>(Email); }
    void setEmail(const QString& v) { set(Email, v); }
    std::optional<QString> displayName() const { return get<std::optional<QString>>(DisplayName); }
    void setDisplayName(const std::optional<QString>& v) { set(DisplayName, v); }
    std::optional<QString> profilePictureUrl() const
    {
        return get<std::optional<QString>>(ProfilePictureUrl);
    }
    void setProfilePictureUrl(const std::optional<QString>& v) { set(ProfilePictureUrl, v); }
    QString role() const { return get<QString>(Role); }
    void setRole(const QString& v) { set(Role, v); }
    QString status() const { return get<QString>(Status); }
    void setStatus(const QString& v) { set(Status, v); }
    QUuid invitedBy() const { return get<QUuid>(InvitedBy); }
    void setInvitedBy(const QUuid& v) { set(InvitedBy, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
