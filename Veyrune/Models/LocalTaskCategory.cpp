#include "LocalTaskCategory.h"

PropertyList LocalTaskCategory::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("taskId"), QStringLiteral("categoryId"));
}

LocalTaskCategory::LocalTaskCategory(
    const QUuid& taskId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt)
{
    initialise(taskId, categoryId, createdAt);
}
