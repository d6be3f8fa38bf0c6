#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One of the user's categories, shared by every kind of item through link records.
class LocalCategory final : public Model<LocalCategory>
{
public:
    static constexpr const char* entityName = "LocalCategory";
    enum Property { LocalId, Name, ColorHex, UpdatedAt };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalCategory(const QUuid& localId, const QString& name, const std::optional<QString>& colorHex,
        const std::optional<QDateTime>& updatedAt);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QString name() const { return get<QString>(Name); }
    void setName(const QString& v) { set(Name, v); }
    std::optional<QString> colorHex() const { return get<std::optional<QString>>(ColorHex); }
    void setColorHex(const std::optional<QString>& v) { set(ColorHex, v); }
    std::optional<QDateTime> updatedAt() const { return get<std::optional<QDateTime>>(UpdatedAt); }
    void setUpdatedAt(const std::optional<QDateTime>& v) { set(UpdatedAt, v); }
};
