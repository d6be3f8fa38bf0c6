#pragma once

#include "Veyrune/Platform/Persistence/SqliteDatabase.h"

#include <QHash>
#include <QList>
#include <QString>

class EntityDescription;
class PersistentModel;
struct sqlite3_stmt;

// The store's own limit on writing rows, for a baseline: the rows the given
// models hold, written by a plain SQLite insert-or-update over a connection
// of its own to the same store file (its tables and indexes, its journal and
// sync settings) and committed, with none of the program's bookkeeping.
class RawRowWrite
{
public:
    explicit RawRowWrite(const QString& storePath);
    RawRowWrite(const RawRowWrite&) = delete;
    RawRowWrite& operator=(const RawRowWrite&) = delete;

    // One transaction: each model's row inserted, or updated where its id is stored already.
    void write(const QList<const PersistentModel*>& models);
    // The values `from` stores in its own row, given to `to` (a model outside any store).
    static void copyValues(const PersistentModel& from, PersistentModel& to);

private:
    sqlite3_stmt* statementFor(const EntityDescription& entity);

    SqliteDatabase m_db;
    // Prepared once per entity; the connection finalizes them.
    QHash<const EntityDescription*, sqlite3_stmt*> m_statements;
};
