#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One scheduled slot of an item's working time. The owning item holds the block in
// its `timeBlocks` list (which deletes it with the item) and the block names the
// item again by `entityId` and `entityType`; there is no reference back.
class LocalTimeBlock final : public Model<LocalTimeBlock>
{
public:
    static constexpr const char* entityName = "LocalTimeBlock";
    enum Property {
        LocalId,
        EntityId,
        EntityType,
        StartDate,
        EndDate,
        BlockIndex,
        TotalBlocks,
        UpdatedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalTimeBlock(const QUuid& localId, const QUuid& entityId, const QString& entityType,
        const QDateTime& startDate, const QDateTime& endDate, int blockIndex, int totalBlocks,
        const QDateTime& updatedAt, bool pending);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid entityId() const { return get<QUuid>(EntityId); }
    void setEntityId(const QUuid& v) { set(EntityId, v); }
    QString entityType() const { return get<QString>(EntityType); }
    void setEntityType(const QString& v) { set(EntityType, v); }
    QDateTime startDate() const { return get<QDateTime>(StartDate); }
    void setStartDate(const QDateTime& v) { set(StartDate, v); }
    QDateTime endDate() const { return get<QDateTime>(EndDate); }
    void setEndDate(const QDateTime& v) { set(EndDate, v); }
    qint64 blockIndex() const { return get<qint64>(BlockIndex); }
    void setBlockIndex(qint64 v) { set(BlockIndex, v); }
    qint64 totalBlocks() const { return get<qint64>(TotalBlocks); }
    void setTotalBlocks(qint64 v) { set(TotalBlocks, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
