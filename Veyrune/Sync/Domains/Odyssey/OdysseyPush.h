#pragma once

#include "Veyrune/Sync/Engine/SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>

// The odyssey domain's share of a sync's push: the odysseys, odyssey items and
// odyssey notes changed on this device since the server accepted them, one
// upsert per table, and the rows deleted here as the tables' soft delete. An
// odyssey or a note keeps its owner: a partner's upload of a shared odyssey
// names the odyssey's owner, a partner's deletion of it stays on the
// partner's device, and notes written by someone else are theirs to upload. A
// row the server refuses to this user (a viewer's edit) is settled, not sent
// forever.
namespace OdysseyPush {

// Fails when the sync was cancelled or the connection failed: the tables not
// reached keep their changes for the next push.
QCoro::Task<BackendResult<void>> run(SyncContext& context);

} // namespace OdysseyPush
