#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One of the user's tags; its colour slot stays empty.
class LocalTag final : public Model<LocalTag>
{
public:
    static constexpr const char* entityName = "LocalTag";
    enum Property { LocalId, Name, Color, UserId, UpdatedAt };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalTag(const QUuid& localId, const QString& name, const std::optional<QString>& color,
        const std::optional<QUuid>& userId, const std::optional<QDateTime>& updatedAt);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QString name() const { return get<QString>(Name); }
    void setName(const QString& v) { set(Name, v); }
    std::optional<QString> color() const { return get<std::optional<QString>>(Color); }
    void setColor(const std::optional<QString>& v) { set(Color, v); }
    std::optional<QUuid> userId() const { return get<std::optional<QUuid>>(UserId); }
    void setUserId(const std::optional<QUuid>& v) { set(UserId, v); }
    std::optional<QDateTime> updatedAt() const { return get<std::optional<QDateTime>>(UpdatedAt); }
    void setUpdatedAt(const std::optional<QDateTime>& v) { set(UpdatedAt, v); }
};
