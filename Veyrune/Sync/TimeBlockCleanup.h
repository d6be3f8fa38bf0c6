#pragma once

#include <QCoro/QCoroTask>

class BackendClient;
class ModelContext;

// Removes the time blocks the server refuses: a block is one of one or more
// parts of an item's time (a whole item moved to the present is one block of
// one), so a block counting no part at all can never be uploaded.
// Run once when the program starts with a signed-in user, before its first
// sync. Every failure is logged; nothing is answered.
namespace TimeBlockCleanup {

// Deletes every local block whose `totalBlocks` is below 1 (a deletion the
// push does not send again), then each such block's row on the server, by id
// and owner, one request at a time.
QCoro::Task<void> cleanupInvalidTimeBlocks(ModelContext& context, BackendClient& client);

} // namespace TimeBlockCleanup
