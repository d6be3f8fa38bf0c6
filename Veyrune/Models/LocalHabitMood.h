#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A mood before and after one habit's day for one user. Declared in the store's
// schema; nothing fills it yet.
class LocalHabitMood final : public Model<LocalHabitMood>
{
public:
    static constexpr const char* entityName = "LocalHabitMood";
    enum Property {
        LocalId,
        HabitId,
        UserId,
        LogDate,
        MoodBefore,
        MoodAfter,
        Notes,
        CreatedAt,
        UpdatedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalHabitMood() = default;

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid habitId() const { return get<QUuid>(HabitId); }
    void setHabitId(const QUuid& v) { set(HabitId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    QDateTime logDate() const { return get<QDateTime>(LogDate); }
    void setLogDate(const QDateTime& v) { set(LogDate, v); }
    std::optional<qint64> moodBefore() const { return get<std::optional<qint64>>(MoodBefore); }
    void setMoodBefore(std::optional<qint64> v) { set(MoodBefore, v); }
    std::optional<qint64> moodAfter() const { return get<std::optional<qint64>>(MoodAfter); }
    void setMoodAfter(std::optional<qint64> v) { set(MoodAfter, v); }
    std::optional<QString> notes() const { return get<std::optional<QString>>(Notes); }
    void setNotes(const std::optional<QString>& v) { set(Notes, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
