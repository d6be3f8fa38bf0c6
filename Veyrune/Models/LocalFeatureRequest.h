#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A feature request as the signed-in user sees it, mirrored from the backend with
// its vote count and whether the user voted.
class LocalFeatureRequest final : public Model<LocalFeatureRequest>
{
public:
    static constexpr const char* entityName = "LocalFeatureRequest";
    enum Property {
        LocalId,
        UserId,
        Title,
        Desc,
        Status,
        CreatedAt,
        UpdatedAt,
        DeletedAt,
        VoteCount,
        HasUserVoted,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalFeatureRequest(const QUuid& localId, const QUuid& userId, const QString& title, const QString& desc,
        const QString& status, const QDateTime& createdAt, const QDateTime& updatedAt);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    QString title() const { return get<QString>(Title); }
    void setTitle(const QString& v) { set(Title, v); }
    QString desc() const { return get<QString>(Desc); }
    void setDesc(const QString& v) { set(Desc, v); }
    QString status() const { return get<QString>(Status); }
    void setStatus(const QString& v) { set(Status, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    std::optional<QDateTime> deletedAt() const { return get<std::optional<QDateTime>>(DeletedAt); }
    void setDeletedAt(const std::optional<QDateTime>& v) { set(DeletedAt, v); }
    qint64 voteCount() const { return get<qint64>(VoteCount); }
    void setVoteCount(qint64 v) { set(VoteCount, v); }
    bool hasUserVoted() const { return get<bool>(HasUserVoted); }
    void setHasUserVoted(bool v) { set(HasUserVoted, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
