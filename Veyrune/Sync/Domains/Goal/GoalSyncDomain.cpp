#include "GoalSyncDomain.h"

#include "GoalApply.h"
#include "GoalPush.h"
#include "Veyrune/Sync/Domains/GoalSyncNotices.h"

GoalSyncDomain::GoalSyncDomain(std::shared_ptr<GoalSyncNotices> notices)
    : m_notices(std::move(notices))
{ }

QString GoalSyncDomain::name() const
{
    return QStringLiteral("goals");
}

QCoro::Task<BackendResult<void>> GoalSyncDomain::push(SyncContext& context)
{
    GoalPush push(context);
    co_return co_await push.run();
}

QCoro::Task<void> GoalSyncDomain::applyGoalDomain(SyncContext& context, const GoalDomainPull& pulled)
{
    GoalApply apply(context, m_notices);
    co_await apply.run(pulled);
}
