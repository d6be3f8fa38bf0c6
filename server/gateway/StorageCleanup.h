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

private:
    // One batch after the list's row `after`: the files it removed, and the
    // last row it read (none: the list is done).
    struct Batch
    {
        int removed = 0;
        qint64 last = -1;
    };
    Batch sweepBatch(qint64 after);
    void removeFile(const QString& bucket, const QString& key) const;

    GatewayContext& m_context;
    std::jthread m_thread;
};
