#include "SyncService.h"

#include "TimeBlockCleanup.h"
#include "TimerPreferencesCalls.h"
#include "UnavailableBlockCalls.h"

#include <QPointer>

QCoro::Task<void> SyncService::cleanupInvalidTimeBlocks()
{
    co_await TimeBlockCleanup::cleanupInvalidTimeBlocks(m_context, m_client);
}

QCoro::Task<std::optional<TimerPreferences>> SyncService::fetchTimerPreferences()
{
    co_return co_await TimerPreferencesCalls::fetchTimerPreferences(m_client);
}

QCoro::Task<BackendResult<void>> SyncService::updateUnavailableBlocks(QList<HabitUnavailableBlock> blocks)
{
    const bool signedIn = currentUserId().has_value();
    QPointer<SyncService> self(this);
    const BackendResult<void> updated
        = co_await UnavailableBlockCalls::updateUnavailableBlocks(m_client, std::move(blocks));
    // Signed out, nothing was sent and there is nothing to sync.
    if (updated && signedIn && self)
        co_await sync(Force::No);
    co_return updated;
}

QCoro::Task<std::optional<QList<HabitUnavailableBlock>>> SyncService::fetchUnavailableBlocks()
{
    co_return co_await UnavailableBlockCalls::fetchUnavailableBlocks(m_client);
}
