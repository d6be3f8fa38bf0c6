#pragma once

#include "SyncChanges.h"

#include "Veyrune/Platform/Backend/CancellationToken.h"

#include <QUuid>

#include <optional>

class BackendClient;
class ModelContext;
class PushCensus;
class PushRefusals;
class UserDefaults;

// What every stage of one sync cycle works with. The pipeline builds it once
// per cycle, after the user guard, and hands the same object to every stage.
struct SyncContext
{
    // A large batch goes as several upserts of at most `rowsPerRequest` rows,
    // `requestsInFlight` of them at a time: the server stores them side by
    // side.
    struct PushPieces
    {
        qsizetype rowsPerRequest = 2000;
        qsizetype requestsInFlight = 4;
    };

    ModelContext& modelContext;
    BackendClient& client;
    UserDefaults& defaults;
    // The signed-in user the cycle runs for.
    QUuid userId;
    // The running pull's lower bound: the first change stamp ("sync_stamp")
    // its incremental reads ask for, the goal domain's watermark. Empty in a
    // full pull, which sends no lower bound at all.
    std::optional<qint64> since;
    // Where the running pull's question found changes, and its horizon; a
    // domain with a watermark of its own stores that horizon once its reads
    // arrived whole.
    SyncChanges changes;
    // Cancelled when the owner stops the sync; stages check it between
    // requests and pass it to the requests they send.
    CancellationToken cancel;
    // A read bounded by `since` failed in the running pull: its rows are
    // asked for again from the same point, so the watermark stays.
    bool changedReadFailed = false;
    // A save of rows the running pull applied failed (the store rolled them
    // back, see PulledSaves): the watermark stays, as for a failed read, so
    // the next pull brings them again.
    bool applyFailed = false;
    // Rows the push's stages sent this cycle; with none, nothing the second
    // pull could read back has changed because of this device.
    int rowsSent = 0;
    // Whether the push also looks for rows flagged pending without a change
    // record (see LocalChanges): once per service, on its first cycle.
    bool sweepPendingRows = false;
    // Whether a domain whose incremental pull finds nothing for a store without
    // any of its rows may read itself whole, so that a store that lost its rows
    // gets them back: once per service, which then keeps a quiet sync of a user
    // without such rows to its one question. The domain clears it when it does.
    bool mayBackfill = true;
    // Set, the push sends nothing: its stages count their rows here instead.
    PushCensus* census = nullptr;
    // The rows the server refused in this session, kept by the pushes and
    // read by a census; none keeps no record.
    PushRefusals* refusals = nullptr;
    PushPieces pushPieces {};

    bool isCancelled() const { return cancel.isCancelled(); }
};
