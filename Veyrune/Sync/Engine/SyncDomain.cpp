#include "SyncDomain.h"

std::optional<ItemKind> SyncDomain::itemKind() const
{
    return std::nullopt;
}

SyncedTables SyncDomain::tables() const
{
    return {};
}

QCoro::Task<BackendResult<void>> SyncDomain::push(SyncContext&)
{
    co_return BackendResult<void> {};
}

QCoro::Task<BackendResult<std::unique_ptr<FetchedRows>>> SyncDomain::fetch(SyncContext&)
{
    co_return std::unique_ptr<FetchedRows> {};
}

QCoro::Task<Result<void>> SyncDomain::pull(SyncContext&)
{
    co_return Result<void> {};
}
