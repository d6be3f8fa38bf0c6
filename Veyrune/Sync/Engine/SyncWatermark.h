#pragma once

#include <QString>

#include <optional>

class ModelContext;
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
//
// It is kept in the store it describes and saved in one transaction with
// every change made there before it, so after a crash it is never ahead of
// the rows it covers, and a wiped store loses it with its rows. A store that
// synced before it moved there keeps its place: the value the settings file
// held is read until the first advance, which takes it out of that file.
class SyncWatermark
{
public:
    static constexpr const char* Key = "lastSyncAt";

    SyncWatermark(ModelContext& store, UserDefaults& settings, QString key = QString::fromLatin1(Key))
        : m_store(store)
        , m_settings(settings)
        , m_key(std::move(key))
    { }

    // The first stamp the next incremental read asks for; none: read whole.
    std::optional<qint64> stored() const;
    // Stores the horizon of a pull whose reads arrived whole, unless that is
    // behind the stored value; answers whether it moved (a save that failed
    // moves nothing).
    bool advance(qint64 horizon);
    // advance() without a save of its own: the horizon is written by the next
    // save of the store, in one transaction with the rows it covers, and
    // goes with them when that save fails.
    void stage(qint64 horizon);
    // Back to "never synced"; the next pull fetches everything.
    void reset();

private:
    void forgetSettingsValue();

    ModelContext& m_store;
    UserDefaults& m_settings;
    QString m_key;
};
