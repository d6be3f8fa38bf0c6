#include "LocalReminderCategory.h"

PropertyList LocalReminderCategory::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("reminderId"), QStringLiteral("categoryId"));
}

LocalReminderCategory::LocalReminderCategory(
    const QUuid& reminderId, const QUuid& categoryId, const std::optional<QDateTime>& createdAt)
{
    initialise(reminderId, categoryId, createdAt);
}
