#include "LocalOdyssey.h"

#include "LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalOdyssey::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QString>(QStringLiteral("title")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("desc")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("startDate")).indexed(),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("dueDate")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("priority")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("nextDueDay")),
        // The sidebar's odysseys view in the manual order, and newest change first in the completed one.
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("manualRank"))
            .indexedWith({ QStringLiteral("updatedAt"), QStringLiteral("deletedAt") }),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("priorityRank")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("dueDateRank")),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("categoryId")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("categoryName")),
        PropertyEntry::value<bool>(QStringLiteral("isShared")).defaultTo(false).indexed(),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("partnerRole")),
        PropertyEntry::value<std::optional<QUuid>>(QStringLiteral("odysseyOwnerId")),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("odysseyOwnerName")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("startedAt")),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("completedAt")),
        PropertyEntry::value<bool>(QStringLiteral("isAutoScheduled")).defaultTo(false),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt"))
            .indexedWith(
                { QStringLiteral("status"), QStringLiteral("deletedAt"), QStringLiteral("manualRank") }),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
        PropertyEntry::value<std::optional<QDateTime>>(QStringLiteral("deletedAt")),
        PropertyEntry::toMany<LocalTimeBlock>(QStringLiteral("timeBlocks"), DeleteRule::Cascade),
        PropertyEntry::value<std::optional<QString>>(QStringLiteral("status")),
    };
}

LocalOdyssey::LocalOdyssey(const QUuid& localId, const QString& title, const std::optional<QString>& desc)
{
    setLocalId(localId);
    setTitle(title);
    setDesc(desc);
    setUpdatedAt(Clock::now());
    setStatus(QStringLiteral("not_started"));
}
