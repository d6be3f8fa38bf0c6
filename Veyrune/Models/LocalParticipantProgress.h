#pragma once

#include "Veyrune/Platform/Persistence/PersistentModel.h"

// A participant's completion of a shared goal, or of one of its steps.
class LocalParticipantProgress final : public Model<LocalParticipantProgress>
{
public:
    static constexpr const char* entityName = "LocalParticipantProgress";
    enum Property {
        LocalId,
        GoalId,
        UserId,
        StepId,
        Completed,
        CompletedAt,
        PersonalNotes,
        CreatedAt,
        UpdatedAt,
        Pending
    };
    static PropertyList schemaMetadata();

    using Model::Model;
    // Stamps `completedAt` only when created completed; later changes of `completed` leave it.
    LocalParticipantProgress(const QUuid& localId, const QUuid& goalId, const QUuid& userId,
        const std::optional<QUuid>& stepId, bool completed, const std::optional<QString>& personalNotes);

    QUuid localId() const { return get<QUuid>(LocalId); }
    void setLocalId(const QUuid& v) { set(LocalId, v); }
    QUuid goalId() const { return get<QUuid>(GoalId); }
    void setGoalId(const QUuid& v) { set(GoalId, v); }
    QUuid userId() const { return get<QUuid>(UserId); }
    void setUserId(const QUuid& v) { set(UserId, v); }
    std::optional<QUuid> stepId() const { return get<std::optional<QUuid>>(StepId); }
    void setStepId(const std::optional<QUuid>& v) { set(StepId, v); }
    bool completed() const { return get<bool>(Completed); }
    void setCompleted(bool v) { set(Completed, v); }
    std::optional<QDateTime> completedAt() const { return get<std::optional<QDateTime>>(CompletedAt); }
    void setCompletedAt(const std::optional<QDateTime>& v) { set(CompletedAt, v); }
    std::optional<QString> personalNotes() const { return get<std::optional<QString>>(PersonalNotes); }
    void setPersonalNotes(const std::optional<QString>& v) { set(PersonalNotes, v); }
    QDateTime createdAt() const { return get<QDateTime>(CreatedAt); }
    void setCreatedAt(const QDateTime& v) { set(CreatedAt, v); }
    QDateTime updatedAt() const { return get<QDateTime>(UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { set(UpdatedAt, v); }
    bool pending() const { return get<bool>(Pending); }
    void setPending(bool v) { set(Pending, v); }
};
