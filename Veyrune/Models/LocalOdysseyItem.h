#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// The membership of one item in one odyssey at one position, as the backend's
// odyssey items hold it; the member item carries the same in its own fields.
class LocalOdysseyItem final : public Model<LocalOdysseyItem>
{
public:
    static constexpr const char* entityName = "LocalOdysseyItem";
    enum Property { LocalId, OdysseyId, ItemId, ItemType, OrderIndex, CreatedAt, UpdatedAt, Pending };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalOdysseyItem(const QUuid& localId, const QUuid& odysseyId, const QUuid& itemId,
        const QString& itemType, std::optional<qint64> orderIndex);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid odysseyId() const { return get<QUuid>(OdysseyId); }
    void setOdysseyId(const QUuid& v) { set(OdysseyId, v); }
    QUuid itemId() const { return get<QUuid>(ItemId); }
    void setItemId(const QUuid& v) { set(ItemId, v); }
    QString itemType() const { return get<QString>(ItemType); }
    void setItemType(const QString& v) { set(ItemType, v); }
    std::optional<qint64> orderIndex() const { return get<std::optional<qint64>>(OrderIndex); }
    void setOrderIndex(std::optional<qint64> v) { set(OrderIndex, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
