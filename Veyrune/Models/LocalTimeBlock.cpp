#include "LocalTimeBlock.h"

PropertyList LocalTimeBlock::schemaMetadata()
{
    return {
        PropertyEntry::value<QUuid>(QStringLiteral("localId")).unique(),
        PropertyEntry::value<QUuid>(QStringLiteral("entityId")),
        PropertyEntry::value<QString>(QStringLiteral("entityType")),
        PropertyEntry::value<QDateTime>(QStringLiteral("startDate")).indexed(),
        PropertyEntry::value<QDateTime>(QStringLiteral("endDate")),
        PropertyEntry::value<qint64>(QStringLiteral("blockIndex")),
        PropertyEntry::value<qint64>(QStringLiteral("totalBlocks")),
        PropertyEntry::value<QDateTime>(QStringLiteral("updatedAt")),
        PropertyEntry::value<bool>(QStringLiteral("pending")).defaultTo(true),
    };
}

LocalTimeBlock::LocalTimeBlock(const QUuid& localId, const QUuid& entityId, const QString& entityType,
    const QDateTime& startDate, const QDateTime& endDate, int blockIndex, int totalBlocks,
    const QDateTime& updatedAt, bool pending)
{
    setLocalId(localId);
    setEntityId(entityId);
    setEntityType(entityType);
    setStartDate(startDate);
    setEndDate(endDate);
    setBlockIndex(blockIndex);
    setTotalBlocks(totalBlocks);
    setUpdatedAt(updatedAt);
    setPending(pending);
}
