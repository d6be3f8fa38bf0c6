#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

// The scheduling tab's unavailable blocks in the sync pipeline, block by
// block (see UnavailableBlockStore): the push sends this device's changed and
// deleted blocks; the pull reads the user's rows whole when they changed
// since its own watermark ("lastUnavailableBlocksSync") and merges them, so a
// block edited on another device reaches this one at its next sync.
class UnavailableBlockSyncDomain : public SyncDomain
{
public:
    static constexpr const char* WatermarkKey = "lastUnavailableBlocksSync";

    QString name() const override;
    SyncedTables tables() const override;
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<Result<void>> pull(SyncContext& context) override;
};
