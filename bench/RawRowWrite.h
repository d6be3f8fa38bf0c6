#pragma once

#include "Veyrune/Platform/Persistence/SqliteDatabase.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <utility>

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

    // Rows as the backend sends them, for the model of `entity`: each row's
    // key named in `columns` read into the property beside it, in the
    // property's type (ids and dates from their text).
    struct JsonRows
    {
        const EntityDescription* entity = nullptr;
        QJsonArray rows;
        QList<std::pair<QString, QString>> columns; // row key, property
    };
    // One transaction: every row of every table inserted (or updated where
    // its id is stored already) with those columns alone.
    void write(const QList<JsonRows>& tables);
    // The keys of a backend row that name a stored property of the model:
    // snake_case read as camelCase, "id" as the local id, "description" as
    // the desc.
    static QList<std::pair<QString, QString>> columnsOf(
        const EntityDescription& entity, const QJsonObject& row);
    // The values `from` stores in its own row, given to `to` (a model outside any store).
    static void copyValues(const PersistentModel& from, PersistentModel& to);

private:
    sqlite3_stmt* statementFor(const EntityDescription& entity);
    sqlite3_stmt* statementFor(const JsonRows& table);

    SqliteDatabase m_db;
    // Prepared once per entity; the connection finalizes them.
    QHash<const EntityDescription*, sqlite3_stmt*> m_statements;
    QHash<const EntityDescription*, sqlite3_stmt*> m_jsonStatements;
};
