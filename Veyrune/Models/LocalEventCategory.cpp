#include "LocalEventCategory.h"

PropertyList LocalEventCategory::schemaMetadata()
{
    return LinkFieldSet::userLinkEntries(QStringLiteral("eventId"), QStringLiteral("categoryId"));
}

LocalEventCategory::LocalEventCategory(const QUuid& eventId, const QUuid& categoryId, const QUuid& userId,
    const std::optional<QDateTime>& createdAt)
{
    initialise(eventId, categoryId, userId, createdAt);
}
