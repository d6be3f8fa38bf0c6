#include "LocalParticipantProgress.h"

#include "FieldEntry.h"

#include "Veyrune/Platform/Foundation/Clock.h"

using namespace FieldEntry;

PropertyList LocalParticipantProgress::schemaMetadata()
{
    return {
        of<QUuid>("localId").defaultNewUuid().unique(),
        of<QUuid>("goalId"),
        of<QUuid>("userId"),
        of<std::optional<QUuid>>("stepId"),
        of<bool>("completed").defaultTo(false),
        of<std::optional<QDateTime>>("completedAt"),
        of<std::optional<QString>>("personalNotes"),
        of<QDateTime>("createdAt"),
        of<QDateTime>("updatedAt"),
        of<bool>("pending").defaultTo(true),
    };
}

LocalParticipantProgress::LocalParticipantProgress(const QUuid& localId, const QUuid& goalId,
    const QUuid& userId, const std::optional<QUuid>& stepId, bool completed,
    const std::optional<QString>& personalNotes)
{
    setLocalId(localId);
    setGoalId(goalId);
    setUserId(userId);
    setStepId(stepId);
    setCompleted(completed);
    setPersonalNotes(personalNotes);
    setCreatedAt(Clock::now());
    setUpdatedAt(Clock::now());
    if (completed)
        setCompletedAt(Clock::now());
}
