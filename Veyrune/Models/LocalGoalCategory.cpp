#include "LocalGoalCategory.h"

PropertyList LocalGoalCategory::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("goalId"), QStringLiteral("categoryId"));
}

LocalGoalCategory::LocalGoalCategory(
    const QUuid& goalId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt)
{
    initialise(goalId, categoryId, createdAt);
}
