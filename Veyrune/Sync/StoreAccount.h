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

// The recorded account; for a store made before stores recorded theirs, the
// account its rows name (namedByRows). None: a store that was never opened
// for an account (empty or wiped), or one whose rows name nobody as theirs.
std::optional<QUuid> of(ModelContext& store);

// The account whose rows the store holds, read from the rows that name their
// maker (timeline settings, timer sessions, a partner's own settings of a
// shared item, then habit days), never one the rows name as someone else
// (the owner of an item shared with it). Of several, the one most rows name.
std::optional<QUuid> namedByRows(ModelContext& store);

// True when the store holds its account's record, as every store opened by
// this version for an account does.
bool isRecorded(ModelContext& store);

// Records the account in the store and saves it.
Result<void> record(ModelContext& store, const QUuid& account);

// Forgets whose the store is, as if it were made before stores recorded their account.
Result<void> forget(ModelContext& store);

// True when the store holds another account's rows than `account`'s: the
// store is recorded or named as another's, or, naming nobody as its own,
// names `account` as someone who shared with it.
bool isAnothers(ModelContext& store, const QUuid& account);

} // namespace StoreAccount
