#include "HabitCalls.h"

#include "Veyrune/Sync/Domains/Habit/HabitPush.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Backend/SyncRequestRecords.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"

QCoro::Task<BackendResult<void>> HabitCalls::softDeleteHabit(const LocalHabit& habit)
{
    const std::optional<QUuid> user = DirectWrites::signedInUser(m_client);
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    if (HabitPush::ownerOf(habit, *user) != user)
        co_return BackendResult<void> {};
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("habits"), habit.localId(), QStringLiteral("habit"));
}

QCoro::Task<BackendResult<void>> HabitCalls::deleteHabitNote(QUuid noteId)
{
    QueryBuilder update = m_client.from(QStringLiteral("habit_notes"));
    update.update(SoftDelete::at(Clock::now().toUTC()).toJson()).eq(QStringLiteral("id"), noteId);
    const BackendResult<void> deleted
        = co_await DirectWrites::provedWrite(update, QStringLiteral("habit_notes"));
    if (!deleted)
        Log::write(QStringLiteral("[SyncService][ERROR] deleteHabitNote %1: %2")
                       .arg(uuidText(noteId), deleted.error().description()));
    co_return deleted;
}
