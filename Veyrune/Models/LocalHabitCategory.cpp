#include "LocalHabitCategory.h"

PropertyList LocalHabitCategory::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("habitId"), QStringLiteral("categoryId"));
}

LocalHabitCategory::LocalHabitCategory(
    const QUuid& habitId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt)
{
    initialise(habitId, categoryId, createdAt);
}
