#include "LocalGoalTag.h"

PropertyList LocalGoalTag::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("goalId"), QStringLiteral("tagId"));
}

LocalGoalTag::LocalGoalTag(const QUuid& goalId, const QUuid& tagId, const std::optional<QDateTime>& createdAt)
{
    initialise(goalId, tagId, createdAt);
}
