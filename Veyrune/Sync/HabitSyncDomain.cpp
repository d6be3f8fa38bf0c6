#include "HabitSyncDomain.h"

#include "HabitPull.h"
#include "HabitPush.h"
#include "ItemSyncNotices.h"

HabitSyncDomain::HabitSyncDomain(std::shared_ptr<ItemSyncNotices> notices)
    : m_notices(std::move(notices))
{ }

QString HabitSyncDomain::name() const
{
    return QStringLiteral("habits");
}

QCoro::Task<BackendResult<void>> HabitSyncDomain::push(SyncContext& context)
{
    HabitPush push(context);
    co_return co_await push.run();
}

QCoro::Task<void> HabitSyncDomain::pull(SyncContext& context)
{
    HabitPull pull(context, m_notices);
    co_await pull.run();
}
