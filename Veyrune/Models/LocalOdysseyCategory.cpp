#include "LocalOdysseyCategory.h"

PropertyList LocalOdysseyCategory::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("odysseyId"), QStringLiteral("categoryId"));
}

LocalOdysseyCategory::LocalOdysseyCategory(
    const QUuid& odysseyId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt)
{
    initialise(odysseyId, categoryId, createdAt);
}
