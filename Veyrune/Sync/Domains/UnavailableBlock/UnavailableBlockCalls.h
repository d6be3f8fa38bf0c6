#pragma once

#include "Veyrune/Sync/Engine/SyncNow.h"

#include "Veyrune/Backend/UnavailableBlockRecords.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class BackendClient;

// The scheduling preferences' unavailable blocks on the server, one row per
// block under the block's own id, a deleted block a row marked deleted. The
// scheduling tab reads and changes them when it is shown and edited; the
// unavailable-block domain does the same at every sync.
class UnavailableBlockCalls
{
public:
    // `afterUpdate` runs once the server took changes.
    explicit UnavailableBlockCalls(BackendClient& client, SyncNow afterUpdate = {})
        : m_client(client)
        , m_afterUpdate(std::move(afterUpdate))
    { }

    // Applies this device's changes in one server transaction: each block is
    // written, or marked deleted, unless the server holds a later edit of it;
    // an id of another user's row refuses the whole call (42501). A failure
    // is logged and answered. Signed out: logged, nothing sent, no error, and
    // nothing runs after it; no changes: nothing sent.
    QCoro::Task<BackendResult<void>> applyUnavailableBlockChanges(QList<UnavailableBlockChange> changes);

    // Every row of the user, deleted ones included, oldest first (rows
    // without a creation time last); nothing when signed out or when the
    // read failed (logged).
    QCoro::Task<std::optional<QList<RemoteUnavailableBlock>>> fetchUnavailableBlocks();

private:
    BackendClient& m_client;
    SyncNow m_afterUpdate;
};
