#include "LocalTaskTag.h"

PropertyList LocalTaskTag::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("taskId"), QStringLiteral("tagId"));
}

LocalTaskTag::LocalTaskTag(const QUuid& taskId, const QUuid& tagId, const std::optional<QDateTime>& createdAt)
{
    initialise(taskId, tagId, createdAt);
}
