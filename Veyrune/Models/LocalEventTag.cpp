#include "LocalEventTag.h"

PropertyList LocalEventTag::schemaMetadata()
{
    return LinkFieldSet::userLinkEntries(QStringLiteral("eventId"), QStringLiteral("tagId"));
}

LocalEventTag::LocalEventTag(
    const QUuid& eventId, const QUuid& tagId, const QUuid& userId, const std::optional<QDateTime>& createdAt)
{
    initialise(eventId, tagId, userId, createdAt);
}
