#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// The colour the user chose for one kind of item.
class LocalEntityTypeColor final : public Model<LocalEntityTypeColor>
{
public:
    static constexpr const char* entityName = "LocalEntityTypeColor";
    enum Property { LocalId, EntityType, ColorHex, CreatedAt, UpdatedAt, Pending, LastSyncedAt };
    static PropertyList schemaMetadata();

    using Model::Model;
    // The entity type is kept lower-cased, the colour text exactly as given.
    LocalEntityTypeColor(const QString& entityType, const QString& colorHex);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QString entityType() const { return get<QString>(EntityType); }
    void setEntityType(const QString& v) { set(EntityType, v); }
    QString colorHex() const { return get<QString>(ColorHex); }
    void setColorHex(const QString& v) { set(ColorHex, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
    std::optional<QDateTime> lastSyncedAt() const { return get<std::optional<QDateTime>>(LastSyncedAt); }
    void setLastSyncedAt(const std::optional<QDateTime>& v) { set(LastSyncedAt, v); }
};
