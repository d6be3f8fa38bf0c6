#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QUuid>

#include <optional>

class ModelContext;

// Whose rows a store holds: the account it was first opened for, kept in the
// store beside its rows, so a wipe takes it with them and a store moved to
// another computer keeps it. A sign-in of any other account must never sync
// over it or show it.
namespace StoreAccount {

// None: a store that was never opened for an account (empty, wiped, or made
// before stores recorded their account), or one whose record cannot be read.
std::optional<QUuid> of(ModelContext& store);

// Records the account in the store and saves it.
Result<void> record(ModelContext& store, const QUuid& account);

// Forgets whose the store is, as if it were made before stores recorded their account.
Result<void> forget(ModelContext& store);

// True when the store holds another account's rows than `account`'s.
bool isAnothers(ModelContext& store, const QUuid& account);

} // namespace StoreAccount
