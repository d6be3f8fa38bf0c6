#include "LocalFeatureRequest.h"

PropertyList LocalFeatureRequest::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("userId")),
        PropertyEntry::value<QString>(QStringLiteral("title")),
        PropertyEntry::value<QString>(QStringLiteral("desc")),
        PropertyEntry::value<QString>(QStringLiteral("status")).defaultTo(QStringLiteral("pending")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("deletedAt")),
        PropertyEntry::value<qint64>(QStringLiteral("voteCount")).defaultTo(0),
        PropertyEntry::value<bool>(QStringLiteral("hasUserVoted")).defaultTo(false),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}

LocalFeatureRequest::LocalFeatureRequest(const QUuid& localId, const QUuid& userId, const QString& title,
    const QString& desc, const QString& status, const QDateTime& createdAt, const QDateTime& updatedAt)
{
    setLocalId(localId);
    setUserId(userId);
    setTitle(title);
    setDesc(desc);
    setStatus(status);
    setCreatedAt(createdAt);
    setUpdatedAt(updatedAt);
}
