#include "LocalReminderTag.h"

PropertyList LocalReminderTag::schemaMetadata()
{
    return LinkFieldSet::linkEntries(QStringLiteral("reminderId"), QStringLiteral("tagId"));
}

LocalReminderTag::LocalReminderTag(
    const QUuid& reminderId, const QUuid& tagId, const std::optional<QDateTime>& createdAt)
{
    initialise(reminderId, tagId, createdAt);
}
