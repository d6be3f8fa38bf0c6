#include "LocalHabitTag.h"

PropertyList LocalHabitTag::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("habitId"), QStringLiteral("tagId"));
}

LocalHabitTag::LocalHabitTag(
    const QUuid& habitId, const QUuid& tagId, const std::optional<QDateTime>& createdAt)
{
    initialise(habitId, tagId, createdAt);
}
