#pragma once

#include "FieldEntry.h"

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// One stretch of timed work. Every session model stores the same work fields;
// the goal-family session names its item by one of three optional ids, the task
// and event sessions by one required id.
namespace TimerSessionFieldSet {

// localId, the `ids`, userId, then the work fields from startedAt to pending.
PropertyList sessionEntries(const PropertyList& ids);
// The 15 entries of a session of one kind of item; `parentId` is "taskId" or "eventId" …
PropertyList singleItemSessionEntries(const QString& parentId);

} // namespace TimerSessionFieldSet

struct SingleItemSessionPositions
{
    enum Property {
        LocalId,
        ParentId,
        UserId,
        StartedAt,
        EndedAt,
        DurationSeconds,
        TargetDurationSeconds,
        WasCompleted,
        PomodoroCyclesCompleted,
        BreakTimeSeconds,
        IsPomodoroSession,
        Notes,
        CreatedAt,
        UpdatedAt,
        Pending
    };
};

template <typename Derived, typename P>
class TimerSessionFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QUuid localId() const { return this->template get<QUuid>(P::LocalId); }
    void setLocalId(const QUuid& v) { this->set(P::LocalId, v); }
    QUuid userId() const { return this->template get<QUuid>(P::UserId); }
    void setUserId(const QUuid& v) { this->set(P::UserId, v); }
    QDateTime startedAt() const { return this->template get<QDateTime>(P::StartedAt); }
    void setStartedAt(const QDateTime& v) { this->set(P::StartedAt, v); }
    std::optional<QDateTime> endedAt() const
    {
        return this->template get<std::optional<QDateTime>>(P::EndedAt);
    }
    void setEndedAt(const std::optional<QDateTime>& v) { this->set(P::EndedAt, v); }
    qint64 durationSeconds() const { return this->template get<qint64>(P::DurationSeconds); }
    void setDurationSeconds(qint64 v) { this->set(P::DurationSeconds, v); }
    std::optional<qint64> targetDurationSeconds() const
    {
        return this->template get<std::optional<qint64>>(P::TargetDurationSeconds);
    }
    void setTargetDurationSeconds(const std::optional<qint64>& v) { this->set(P::TargetDurationSeconds, v); }
    bool wasCompleted() const { return this->template get<bool>(P::WasCompleted); }
    void setWasCompleted(bool v) { this->set(P::WasCompleted, v); }
    qint64 pomodoroCyclesCompleted() const { return this->template get<qint64>(P::PomodoroCyclesCompleted); }
    void setPomodoroCyclesCompleted(qint64 v) { this->set(P::PomodoroCyclesCompleted, v); }
    qint64 breakTimeSeconds() const { return this->template get<qint64>(P::BreakTimeSeconds); }
    void setBreakTimeSeconds(qint64 v) { this->set(P::BreakTimeSeconds, v); }
    bool isPomodoroSession() const { return this->template get<bool>(P::IsPomodoroSession); }
    void setIsPomodoroSession(bool v) { this->set(P::IsPomodoroSession, v); }
    std::optional<QString> notes() const { return this->template get<std::optional<QString>>(P::Notes); }
    void setNotes(const std::optional<QString>& v) { this->set(P::Notes, v); }
    QDateTime createdAt() const { return this->template get<QDateTime>(P::CreatedAt); }
    void setCreatedAt(const QDateTime& v) { this->set(P::CreatedAt, v); }
    QDateTime updatedAt() const { return this->template get<QDateTime>(P::UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { this->set(P::UpdatedAt, v); }
    bool pending() const { return this->template get<bool>(P::Pending); }
    void setPending(bool v) { this->set(P::Pending, v); }

protected:
    TimerSessionFields() = default;
};
