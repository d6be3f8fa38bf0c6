#pragma once

#include "Veyrune/Sync/Engine/GoalDomainPull.h"
#include "Veyrune/Sync/Engine/SyncDomain.h"

#include <QList>

#include <functional>

// A domain that only watches the pipeline: what each pull handed to the apply,
// how often each stage ran, and whether two runs ever overlapped. Hooks let a
// test act at a stage (cancel the sync, stop the network …).
class RecordingDomain : public SyncDomain
{
public:
    QString name() const override { return QStringLiteral("recording"); }

    QCoro::Task<BackendResult<void>> push(SyncContext& context) override
    {
        ++pushes;
        if (onPush)
            onPush(context);
        co_return BackendResult<void> {};
    }

    QCoro::Task<void> applyGoalDomain(SyncContext& context, const GoalDomainPull& pulled) override
    {
        ++running;
        maxRunning = std::max(maxRunning, running);
        applied.append(pulled);
        if (onApply)
            onApply(context);
        --running;
        co_return;
    }

    QCoro::Task<void> pull(SyncContext&) override
    {
        ++pulls;
        co_return;
    }

    QList<GoalDomainPull> applied;
    int pushes = 0;
    int pulls = 0;
    int running = 0;
    int maxRunning = 0;
    std::function<void(SyncContext&)> onPush;
    std::function<void(SyncContext&)> onApply;
};
