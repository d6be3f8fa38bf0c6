#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

struct GatewayContext;

// Removes from the storage folder the files whose objects went without the
// gateway (with their deleted account): the database lists them in
// storage.removed_files. A listed file this folder does not hold is kept on
// the list for a day, for a gateway over the same database with a folder of
// its own; one whose key holds a live object again is left alone.
class StorageCleanup
{
public:
    // Sweeps every `interval` while it lives; never when it is zero.
    StorageCleanup(GatewayContext& context, std::chrono::seconds interval);
    ~StorageCleanup();
    StorageCleanup(const StorageCleanup&) = delete;
    StorageCleanup& operator=(const StorageCleanup&) = delete;

    // One pass over the list; the number of files removed.
    int sweep();

    // Removes the objects of deleted attachments that the database noted
    // (storage.pending_unlinks), and the bytes of every object it let go of
    // on its own (storage.unlinked_objects) unless an object of that name
    // was stored again meanwhile: a few hundred at a time, each piece in a
    // short transaction of its own, so that no row stays locked for long.
    // After a committed write that may have let some go, and every sweep.
    static void unlinkDeletedAttachments(GatewayContext& context);

private:
    // One batch after the list's row `after`: the files it removed, and the
    // last row it read (none: the list is done).
    struct Batch
    {
        int removed = 0;
        qint64 last = -1;
    };
    Batch sweepBatch(qint64 after);
    // One piece of unlinkDeletedAttachments; false once nothing is left.
    static bool unlinkPiece(GatewayContext& context);

    GatewayContext& m_context;
    std::jthread m_thread;
};
