#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <optional>

class SqliteDatabase;

// The versions the change log gives its records, counted in the store so that
// every connection to the file takes from one sequence. A version only has to
// differ from every version a sync may have read: until someone reads the
// records, the rows written keep taking the current version, and a record that
// holds it already stays as it is. Saving the same rows again and again between
// two syncs (Auto-Schedule All and its undo, a title typed letter by letter)
// then rewrites none of their records. Reading the records marks every version
// handed out so far as read, so the next write takes a new one.
namespace ChangeVersions {

// The version of the records the open transaction writes.
Result<qint64> forWrites(SqliteDatabase& db);
// Every version handed out so far counts as read. Runs in the open transaction.
Result<void> markRead(SqliteDatabase& db);
// Rolls the open transaction back. A read marked in it stays marked: the sync
// that read keeps what it read, and the rows it read must still take a new
// version when they change again. A mark that cannot be kept is logged.
void rollBackKeepingReads(SqliteDatabase& db);

} // namespace ChangeVersions
