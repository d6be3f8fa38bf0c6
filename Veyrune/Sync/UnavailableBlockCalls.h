#pragma once

#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class BackendClient;

// The scheduling preferences' unavailable blocks on the server, one row per
// block under the block's own id, read and replaced when the preferences ask,
// outside the sync cycle.
namespace UnavailableBlockCalls {

// Makes the user's rows equal to `blocks` in one server transaction: the
// rows of ids not in the list are deleted, every block of the list is
// upserted; an id of another user's row refuses the whole call (42501).
// A failure is logged and answered. Signed out: logged, nothing sent, no error.
QCoro::Task<BackendResult<void>> updateUnavailableBlocks(
    BackendClient& client, QList<HabitUnavailableBlock> blocks);

// The user's blocks, oldest first (rows without a creation time last);
// nothing when signed out or when the read failed (logged).
QCoro::Task<std::optional<QList<HabitUnavailableBlock>>> fetchUnavailableBlocks(BackendClient& client);

} // namespace UnavailableBlockCalls
