#pragma once

#include "Veyrune/Sync/Domains/ItemPushRun.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "Veyrune/Backend/HabitRecords.h"

#include <optional>

class LocalGoal;
class LocalHabit;

// The habit domain's share of a sync's push: habits, the user's day logs,
// the notes the user wrote (with the read marks of every note), the user's
// own settings of habits shared with them and the
// applications linked to habits and goals, changed on this device; each
// table in one upsert, rows deleted here as the table's soft delete. A habit
// shared with the user goes up under its owner's id, and only its owner
// deletes it.
class HabitPush : private ItemPushRun
{
public:
    explicit HabitPush(SyncContext& context);

    QCoro::Task<BackendResult<void>> run();

    // The user's own habit, or the owner of one shared with the user; none
    // while that owner is not known here.
    static std::optional<QUuid> ownerOf(const LocalHabit& habit, const QUuid& userId);
    static HabitUpsert habitRow(const LocalHabit& habit, const QUuid& ownerId);

private:
    QCoro::Task<void> pushHabits();
    QCoro::Task<void> pushLogs();
    QCoro::Task<void> pushNotes();
    QCoro::Task<void> pushParticipantSettings();
    QCoro::Task<void> pushHabitApps();
    QCoro::Task<void> pushGoalApps();
    template <typename Link, typename Owner>
    QCoro::Task<void> pushLinks(PushStage stage, StoreRows::Lookup<Owner>& owners);

    StoreRows::Lookup<LocalHabit> m_habits;
    StoreRows::Lookup<LocalGoal> m_goals;
};
