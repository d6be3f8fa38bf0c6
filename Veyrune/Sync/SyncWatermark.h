#pragma once

#include <QString>

#include <optional>

class UserDefaults;

// How far a pull has read the server, in the change order the server assigns
// (every synced row's "sync_stamp"): the first stamp the next incremental
// read asks for. The goal domain's lives under "lastSyncAt" and bounds every
// domain that pulls with it; a domain that pulls apart keeps one of its own
// ("lastTimeBlocksSync" …). A missing value, or one that is not a stamp (a
// date a store kept before the change order), means nothing has been read
// yet, and the next pull fetches everything without a lower bound.
//
// The value is never a time: neither this machine's clock nor the writers'
// edit times, which a late upload carries from hours back. It is the horizon
// the server answered before the pull's reads (see SyncChanges), so a row
// committed after the pull, whenever it was edited, is read by the next one.
class SyncWatermark
{
public:
    static constexpr const char* Key = "lastSyncAt";

    explicit SyncWatermark(UserDefaults& defaults, QString key = QString::fromLatin1(Key))
        : m_defaults(defaults)
        , m_key(std::move(key))
    { }

    // The first stamp the next incremental read asks for; none: read whole.
    std::optional<qint64> stored() const;
    // Stores the horizon of a pull whose reads arrived whole, unless that is
    // behind the stored value; answers whether it moved.
    bool advance(qint64 horizon);
    // Back to "never synced"; the next pull fetches everything.
    void reset();

private:
    UserDefaults& m_defaults;
    QString m_key;
};
