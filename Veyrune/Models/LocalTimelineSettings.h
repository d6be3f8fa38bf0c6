#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One user's settings of the floating timeline panel, kept equal to the "timeline." settings.
class LocalTimelineSettings final : public Model<LocalTimelineSettings>
{
public:
    static constexpr const char* entityName = "LocalTimelineSettings";
    enum Property {
        LocalId,
        UserId,
        Position,
        Height,
        AllSpaces,
        Floating,
        Visible,
        ScreenIndex,
        AutoResize,
        TransparentBackground,
        CreatedAt,
        UpdatedAt,
        Pending,
        LastSyncedAt
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    explicit LocalTimelineSettings(const std::optional<QUuid>& userId);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    std::optional<QUuid> userId() const { return get<std::optional<QUuid>>(UserId); }
    void setUserId(const std::optional<QUuid>& v) { set(UserId, v); }
    QString position() const { return get<QString>(Position); }
    void setPosition(const QString& v) { set(Position, v); }
    double height() const { return get<double>(Height); }
    void setHeight(double v) { set(Height, v); }
    bool allSpaces() const { return get<bool>(AllSpaces); }
    void setAllSpaces(bool v) { set(AllSpaces, v); }
    bool floating() const { return get<bool>(Floating); }
    void setFloating(bool v) { set(Floating, v); }
    bool visible() const { return get<bool>(Visible); }
    void setVisible(bool v) { set(Visible, v); }
    qint64 screenIndex() const { return get<qint64>(ScreenIndex); }
    void setScreenIndex(qint64 v) { set(ScreenIndex, v); }
    bool autoResize() const { return get<bool>(AutoResize); }
    void setAutoResize(bool v) { set(AutoResize, v); }
    bool transparentBackground() const { return get<bool>(TransparentBackground); }
    void setTransparentBackground(bool v) { set(TransparentBackground, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
    std::optional<QDateTime> lastSyncedAt() const { return get<std::optional<QDateTime>>(LastSyncedAt); }
    void setLastSyncedAt(const std::optional<QDateTime>& v) { set(LastSyncedAt, v); }
};
