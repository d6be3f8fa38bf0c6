#include "LocalOdysseyItem.h"

#include "Veyrune/Platform/Foundation/Clock.h"

PropertyList LocalOdysseyItem::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).defaultNewUuid().unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("odysseyId")).namingParent(),
        PropertyEntry::value<QUuid>(QStringLiteral("itemId")),
        PropertyEntry::value<QString>(QStringLiteral("itemType")),
        PropertyEntry::value<std::optional<qint64>>(QStringLiteral("orderIndex")),
        PropertyEntry::value<QDateTime>(QStringLiteral("createdAt")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}

LocalOdysseyItem::LocalOdysseyItem(const QUuid& localId, const QUuid& odysseyId, const QUuid& itemId,
    const QString& itemType, std::optional<qint64> orderIndex)
{
    setLocalId(localId);
    setOdysseyId(odysseyId);
    setItemId(itemId);
    setItemType(itemType);
    setOrderIndex(orderIndex);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
}
