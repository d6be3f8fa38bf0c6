#pragma once

#include "SyncNow.h"

#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class BackendClient;

// The scheduling preferences' unavailable blocks on the server, one row per
// block under the block's own id, read and replaced when the preferences ask,
// outside the sync cycle.
class UnavailableBlockCalls
{
public:
    // `afterUpdate` runs once the server took a new list.
    explicit UnavailableBlockCalls(BackendClient& client, SyncNow afterUpdate = {})
        : m_client(client)
        , m_afterUpdate(std::move(afterUpdate))
    { }

    // Makes the user's rows equal to `blocks` in one server transaction: the
    // rows of ids not in the list are deleted, every block of the list is
    // upserted; an id of another user's row refuses the whole call (42501).
    // A failure is logged and answered. Signed out: logged, nothing sent, no
    // error, and nothing runs after it.
    QCoro::Task<BackendResult<void>> updateUnavailableBlocks(QList<HabitUnavailableBlock> blocks);

    // The user's blocks, oldest first (rows without a creation time last);
    // nothing when signed out or when the read failed (logged).
    QCoro::Task<std::optional<QList<HabitUnavailableBlock>>> fetchUnavailableBlocks();

private:
    BackendClient& m_client;
    SyncNow m_afterUpdate;
};
