#include "TaskSyncDomain.h"

#include "ItemSyncNotices.h"
#include "TaskPull.h"
#include "TaskPush.h"

TaskSyncDomain::TaskSyncDomain(std::shared_ptr<ItemSyncNotices> notices)
    : m_notices(std::move(notices))
{ }

QString TaskSyncDomain::name() const
{
    return QStringLiteral("tasks");
}

QCoro::Task<BackendResult<void>> TaskSyncDomain::push(SyncContext& context)
{
    TaskPush push(context);
    co_return co_await push.run();
}

QCoro::Task<void> TaskSyncDomain::pull(SyncContext& context)
{
    TaskPull pull(context, m_notices);
    co_await pull.run();
}
