#pragma once

#include "SyncContext.h"

#include "Veyrune/Platform/Backend/BackendResult.h"

#include <QCoro/QCoroTask>

class SyncRegistry;

// One pull: the question of what changed since the watermark, every domain's
// fetch of what must arrive whole before anything is applied, what they
// fetched applied, every domain's own pull, the watermark moved to the
// question's horizon when every read bounded by it arrived and everything
// applied was saved, and a summary of the local store in the log. A failed
// fetch ends the pull with nothing applied; after the fetches, nothing ends
// the pull.
class SyncPull
{
public:
    SyncPull(SyncContext& context, const SyncRegistry& registry);

    QCoro::Task<BackendResult<void>> run();

private:
    bool isStillSignedIn() const;
    void moveWatermark();
    void logSummary() const;

    SyncContext& m_context;
    const SyncRegistry& m_registry;
};
