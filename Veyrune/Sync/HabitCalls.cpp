#include "HabitCalls.h"

#include "Veyrune/Sync/Domains/Habit/HabitPush.h"
#include "Veyrune/Sync/Engine/DirectWrites.h"

#include "Veyrune/Models/LocalHabit.h"

QCoro::Task<BackendResult<void>> HabitCalls::softDeleteHabit(const LocalHabit& habit)
{
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user)
        co_return DirectWrites::notSignedIn(QStringLiteral("Not authenticated"));
    if (HabitPush::ownerOf(habit, *user) != user)
        co_return BackendResult<void> {};
    co_return co_await DirectWrites::softDelete(
        m_client, QStringLiteral("habits"), habit.localId(), QStringLiteral("habit"));
}
