#pragma once

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Sync/DatedItems.h"
#include "Veyrune/Sync/GoalCalls.h"
#include "Veyrune/Sync/HabitCalls.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Sync/TaskCalls.h"

// How the deletion of a kind's item reaches the server, what the window
// does once it is deleted here, and what the question before it warns of.
// A kind with a direct call tells the server first (`tell`); a refusal is
// logged there, and the local deletion stays pending for the push. The
// primary template is the event's and appointment's; the other kinds say
// below how theirs differs.
struct PlainDeletion
{
    // The window lets go of the kind's selection.
    static constexpr bool dropsSelection = true;
    static constexpr QStringView warning = u"This cannot be undone.";
};

template <typename Family>
struct DeletionFamily : PlainDeletion
{
    static QCoro::Task<BackendResult<void>> tell(SyncService& sync, const typename Family::Item& item)
    {
        return sync.datedItems().softDeleteItem(Family::kind, item.localId());
    }
};

template <>
struct DeletionFamily<ItemFamily<ItemKind::goal>> : PlainDeletion
{
    static constexpr bool dropsSelection = false;
    static QCoro::Task<BackendResult<void>> tell(SyncService& sync, const LocalGoal& goal)
    {
        return sync.goals().softDeleteGoal(goal.localId());
    }
};

template <>
struct DeletionFamily<ItemFamily<ItemKind::task>> : PlainDeletion
{
    static constexpr bool dropsSelection = false;
    static QCoro::Task<BackendResult<void>> tell(SyncService& sync, const LocalTask& task)
    {
        return sync.tasks().softDeleteTask(task);
    }
};

template <>
struct DeletionFamily<ItemFamily<ItemKind::habit>> : PlainDeletion
{
    static QCoro::Task<BackendResult<void>> tell(SyncService& sync, const LocalHabit& habit)
    {
        return sync.habits().softDeleteHabit(habit);
    }
};

// A reminder has no direct call: the push carries its deletion.
template <>
struct DeletionFamily<ItemFamily<ItemKind::reminder>> : PlainDeletion
{ };

// An odyssey's items leave it in the save that deletes it, and the server is told after.
template <>
struct DeletionFamily<ItemFamily<ItemKind::odyssey>> : PlainDeletion
{
    static constexpr QStringView warning
        = u"This cannot be undone. All items in this odyssey will be unlinked.";
};

// The kinds whose server is told before the item is deleted here.
template <typename Family>
concept ToldFirst = requires(SyncService& sync, const typename Family::Item& item)
{
    DeletionFamily<Family>::tell(sync, item);
};
