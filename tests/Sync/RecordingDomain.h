#pragma once

#include "Veyrune/Sync/Domains/Goal/GoalDomainPull.h"
#include "Veyrune/Sync/Domains/Goal/GoalPull.h"
#include "Veyrune/Sync/Engine/FetchedRows.h"
#include "Veyrune/Sync/Engine/SyncDomain.h"

#include <QList>

#include <functional>
#include <memory>

// A domain that only watches the pipeline: what each pull read of the goal
// domain and handed on to be applied, how often each stage ran, and whether
// two runs ever overlapped. Hooks let a test act at a stage (cancel the sync,
// stop the network …).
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

    // The goal domain's own reads: a pull fails, or hands the rows on, as it
    // does for the goal domain.
    QCoro::Task<BackendResult<std::unique_ptr<FetchedRows>>> fetch(SyncContext& context) override
    {
        GoalPull pull(context);
        BackendResult<GoalDomainPull> pulled = co_await pull.run();
        if (!pulled)
            co_return pulled.error();
        co_return std::unique_ptr<FetchedRows>(std::make_unique<Recorded>(*this, std::move(pulled).value()));
    }

    QCoro::Task<Result<void>> pull(SyncContext&) override
    {
        ++pulls;
        co_return Result<void> {};
    }

    QList<GoalDomainPull> applied;
    int pushes = 0;
    int pulls = 0;
    int running = 0;
    int maxRunning = 0;
    std::function<void(SyncContext&)> onPush;
    std::function<void(SyncContext&)> onApply;

private:
    // Where the goal domain would write the rows, they are recorded instead.
    class Recorded : public FetchedRows
    {
    public:
        Recorded(RecordingDomain& domain, GoalDomainPull pulled)
            : m_domain(domain)
            , m_pulled(std::move(pulled))
        { }

        QCoro::Task<Result<void>> apply(SyncContext& context) override
        {
            ++m_domain.running;
            m_domain.maxRunning = std::max(m_domain.maxRunning, m_domain.running);
            m_domain.applied.append(m_pulled);
            if (m_domain.onApply)
                m_domain.onApply(context);
            --m_domain.running;
            co_return Result<void> {};
        }

    private:
        RecordingDomain& m_domain;
        GoalDomainPull m_pulled;
    };
};
