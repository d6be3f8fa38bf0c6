#pragma once

#include "SyncWatermark.h"

#include "Veyrune/Platform/Backend/CancellationToken.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

class BackendClient;
class ModelContext;
class UserDefaults;

// What every stage of one sync cycle works with. The pipeline builds it once
// per cycle, after the user guard, and hands the same object to every stage.
struct SyncContext
{
    ModelContext& modelContext;
    BackendClient& client;
    UserDefaults& defaults;
    // The signed-in user the cycle runs for.
    QUuid userId;
    // The watermark as stored before the cycle's first pull; the push
    // compares its own change selection with it. Empty when none was stored.
    std::optional<QDateTime> watermarkBeforePull;
    // The running pull's lower bound ("updated_at" at or after it); empty in
    // a full pull, which sends no lower bound at all.
    std::optional<QDateTime> lowerBound;
    // Cancelled when the owner stops the sync; stages check it between
    // requests and pass it to the requests they send.
    CancellationToken cancel;
    // Rows the push's stages sent this cycle; with none, nothing the second
    // pull could read back has changed because of this device.
    int rowsSent = 0;
    // Whether the push also looks for rows flagged pending without a change
    // record (see LocalChanges): once per service, on its first cycle.
    bool sweepPendingRows = false;

    // The watermark as stored now; the change selections read it when they run.
    std::optional<QDateTime> storedWatermark() const { return SyncWatermark(defaults).stored(); }
    bool isCancelled() const { return cancel.isCancelled(); }
};
