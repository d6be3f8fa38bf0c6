#pragma once

class QObject;
class SyncService;

namespace LaterSync {

// One sync on a later turn of the event loop, nobody waiting for it; none
// once the context is gone.
void request(SyncService& sync, QObject* context);

} // namespace LaterSync
