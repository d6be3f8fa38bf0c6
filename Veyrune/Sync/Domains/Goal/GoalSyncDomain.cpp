#include "GoalSyncDomain.h"

#include "GoalApply.h"
#include "GoalPull.h"
#include "GoalPush.h"
#include "GoalTables.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"

namespace {

class FetchedGoals : public FetchedRows
{
public:
    FetchedGoals(GoalDomainPull pulled, std::shared_ptr<SyncNotices> notices)
        : m_pulled(std::move(pulled))
        , m_notices(std::move(notices))
    { }

    QCoro::Task<Result<void>> apply(SyncContext& context) override
    {
        GoalApply apply(context, m_notices);
        co_return co_await apply.run(m_pulled);
    }

private:
    GoalDomainPull m_pulled;
    std::shared_ptr<SyncNotices> m_notices;
};

} // namespace

GoalSyncDomain::GoalSyncDomain(std::shared_ptr<SyncNotices> notices)
    : m_notices(std::move(notices))
{ }

QString GoalSyncDomain::name() const
{
    return QStringLiteral("goals");
}

SyncedTables GoalSyncDomain::tables() const
{
    return GoalTables::all();
}

QCoro::Task<BackendResult<void>> GoalSyncDomain::push(SyncContext& context)
{
    GoalPush push(context);
    co_return co_await push.run();
}

QCoro::Task<BackendResult<std::unique_ptr<FetchedRows>>> GoalSyncDomain::fetch(SyncContext& context)
{
    GoalPull pull(context);
    BackendResult<GoalDomainPull> pulled = co_await pull.run();
    if (!pulled)
        co_return pulled.error();
    co_return std::unique_ptr<FetchedRows>(
        std::make_unique<FetchedGoals>(std::move(pulled).value(), m_notices));
}
