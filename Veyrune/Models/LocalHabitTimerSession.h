#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A timed stretch of work on a habit. Declared in the store's schema; the timers
// record habit work in the general timer session instead.
class LocalHabitTimerSession final : public Model<LocalHabitTimerSession>
{
public:
    static constexpr const char* entityName = "LocalHabitTimerSession";
    enum Property {
        LocalId,
        HabitId,
        UserId,
        StartedAt,
        EndedAt,
        DurationSeconds,
        TargetDurationSeconds,
        WasCompleted,
        Notes,
        CreatedAt,
        UpdatedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    LocalHabitTimerSession() = default;

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid habitId() const { return get<QUuid>(HabitId); }
    void setHabitId(const QUuid& v) { set(HabitId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    QDateTime startedAt() const { return get<QDateTime>(StartedAt); }
    void setStartedAt(const QDateTime& v) { set(StartedAt, v); }
    std::optional<QDateTime> endedAt() const { return get<std::optional<QDateTime>>(EndedAt); }
    void setEndedAt(const std::optional<QDateTime>& v) { set(EndedAt, v); }
    qint64 durationSeconds() const { return get<qint64>(DurationSeconds); }
    void setDurationSeconds(qint64 v) { set(DurationSeconds, v); }
    std::optional<qint64> targetDurationSeconds() const
    {
        return get<std::optional<qint64>>(TargetDurationSeconds);
    }
    void setTargetDurationSeconds(std::optional<qint64> v) { set(TargetDurationSeconds, v); }
    bool wasCompleted() const { return get<bool>(WasCompleted); }
    void setWasCompleted(bool v) { set(WasCompleted, v); }
    std::optional<QString> notes() const { return get<std::optional<QString>>(Notes); }
    void setNotes(const std::optional<QString>& v) { set(Notes, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
