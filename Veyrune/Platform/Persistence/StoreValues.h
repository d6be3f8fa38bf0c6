#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QHash>
#include <QString>

#include <optional>

class SqliteDatabase;

// Small texts kept in the store beside its rows, such as how far a sync has
// read the server. A value set goes to disk with the context's next save, in
// the same transaction as every change made before it, so a crash never
// leaves it ahead of those rows nor keeps it without them; a rolled-back save
// drops it with them.
//
// ModelContext owns one and feeds it the way it feeds the ChangeLog.
class StoreValues
{
public:
    // The value set and not saved yet, else the stored one; none: never set or removed.
    Result<std::optional<QString>> value(SqliteDatabase& db, const QString& key) const;
    // None removes the value.
    void set(const QString& key, const std::optional<QString>& value);
    // Marks every stored value removed.
    Result<void> removeAll(SqliteDatabase& db);

    bool hasPending() const { return !m_pending.isEmpty(); }
    // Writes the pending values into the open transaction.
    Result<void> write(SqliteDatabase& db);
    // After a flush, after the flushed writes were taken out of the store
    // again, after a save and after a rollback.
    void flushed();
    void unflushed();
    void saved() { m_flushed.clear(); }
    void discardPending();

private:
    QHash<QString, std::optional<QString>> m_pending;
    // Written into the open transaction, not committed.
    QHash<QString, std::optional<QString>> m_flushed;
};
