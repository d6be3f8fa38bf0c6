#pragma once

#include "SyncBlocks.h"

#include "Veyrune/Platform/Backend/CancellationToken.h"
#include "Veyrune/Platform/Backend/WaitQueue.h"

#include <QtGlobal>

#include <memory>

// How syncing stands on one store, the same for every SyncService over it:
// why no sync may start (blocks()) and the pipeline that runs now, so that two
// services never run it on one store at once. Whoever opens the store keeps
// one beside it, alive longer than every service, timer and gate over the
// store, and hands it to them. Main thread only.
class StoreSyncing
{
public:
    // One run of the pipeline. A second caller waits for it to finish, then
    // goes through the guards again.
    struct Run
    {
        CancellationToken cancel;
        WaitQueue finished;
        bool done = false;
    };

    StoreSyncing() = default;
    // Holds point at the blocks, so they stay where they are.
    Q_DISABLE_COPY_MOVE(StoreSyncing)

    SyncBlocks& blocks() { return m_blocks; }
    const SyncBlocks& blocks() const { return m_blocks; }

    // The run going on now; none between syncs.
    std::shared_ptr<Run> running() const { return m_running; }
    // A new run, the one running from now on.
    std::shared_ptr<Run> start();
    // Ends `run` where it is still the one running (a later one is left alone).
    void finish(const std::shared_ptr<Run>& run);

private:
    SyncBlocks m_blocks;
    std::shared_ptr<Run> m_running;
};
