#include "DatedItemSyncDomain.h"

#include "DatedItemPull.h"
#include "DatedItemPush.h"
#include "DatedItemTables.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"

template <typename Kind>
DatedItemSyncDomain<Kind>::DatedItemSyncDomain(std::shared_ptr<SyncNotices> notices)
    : m_notices(std::move(notices))
{ }

template <typename Kind>
QString DatedItemSyncDomain<Kind>::name() const
{
    return DatedItemNames<Kind>::items();
}

template <typename Kind>
SyncedTables DatedItemSyncDomain<Kind>::tables() const
{
    return DatedItemTables<Kind>::all();
}

template <typename Kind>
QCoro::Task<BackendResult<void>> DatedItemSyncDomain<Kind>::push(SyncContext& context)
{
    DatedItemPush<Kind> push(context);
    co_return co_await push.run();
}

template <typename Kind>
QCoro::Task<Result<void>> DatedItemSyncDomain<Kind>::pull(SyncContext& context)
{
    DatedItemPull<Kind> pull(context, m_notices);
    co_return co_await pull.run();
}

template class DatedItemSyncDomain<EventKind>;
template class DatedItemSyncDomain<AppointmentKind>;
