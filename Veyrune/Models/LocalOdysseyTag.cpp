#include "LocalOdysseyTag.h"

PropertyList LocalOdysseyTag::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("odysseyId"), QStringLiteral("tagId"));
}

LocalOdysseyTag::LocalOdysseyTag(
    const QUuid& odysseyId, const QUuid& tagId, const std::optional<QDateTime>& createdAt)
{
    initialise(odysseyId, tagId, createdAt);
}
