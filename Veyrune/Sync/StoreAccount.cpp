#include "StoreAccount.h"

#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

const QString Key = QStringLiteral("storeAccount");

} // namespace

namespace StoreAccount {

std::optional<QUuid> of(ModelContext& store)
{
    const Result<std::optional<QString>> kept = store.storedValue(Key);
    if (!kept || !*kept)
        return std::nullopt;
    const QUuid account(**kept);
    if (account.isNull())
        return std::nullopt;
    return account;
}

Result<void> record(ModelContext& store, const QUuid& account)
{
    store.setStoredValue(Key, account.toString(QUuid::WithoutBraces));
    return store.save();
}

Result<void> forget(ModelContext& store)
{
    store.setStoredValue(Key, std::nullopt);
    return store.save();
}

bool isAnothers(ModelContext& store, const QUuid& account)
{
    const std::optional<QUuid> owner = of(store);
    return owner && *owner != account;
}

} // namespace StoreAccount
