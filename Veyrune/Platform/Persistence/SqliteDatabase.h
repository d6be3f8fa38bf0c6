#pragma once

#include "StoredValue.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection with a cache of prepared statements.
class SqliteDatabase
{
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    static constexpr int BusyTimeoutMs = 5000;
    // SQL function (text, needle): whether the text holds the needle, compared
    // with Unicode case folding ("éCOLE" finds "École"), which LIKE does for ASCII only.
    static constexpr const char* ContainsFunction = "veyrune_contains";
    // SQL function (text): the text's collation key in the user's language (CollationKey), a
    // blob; a missing text keys as the empty one. Registered on this program's connections
    // alone, and named by no table, index or trigger: the store stays readable and writable
    // to any SQLite.
    static constexpr const char* CollationKeyFunction = "veyrune_collation_key";

    Result<void> open(const QString& path);
    Result<void> execute(const QString& sql);
    // One statement without parameters, prepared once and kept: the
    // transaction statements around every save cost more to parse than to run.
    Result<void> executeKept(const QString& sql);

    // A reset statement ready for binding; owned by the cache.
    Result<sqlite3_stmt*> prepare(const QString& sql);

    // Runs a statement to its end (no rows expected).
    Result<void> run(sqlite3_stmt* statement);
    // One step: true with a row, false at the end; any other outcome is an error.
    Result<bool> step(sqlite3_stmt* statement, const QString& context);
    // The first column of a query's one row as an integer (0 without a row
    // or for NULL); the statement is reset after.
    Result<qint64> integer(sqlite3_stmt* statement, const QString& context);
    // The same, or none when the query runs past about `steps` steps of SQLite's
    // machine: it is stopped there, for a caller that has a cheaper way to try.
    Result<std::optional<qint64>> integerWithin(sqlite3_stmt* statement, int steps, const QString& context);

    // Every row of a query as text, with an optional text bound to its one parameter.
    Result<QList<QStringList>> readText(const QString& sql, const std::optional<QString>& parameter = {});

    Error lastError(const QString& context) const;
    // The primary result code of the last failed call (SQLITE_NOTADB, SQLITE_CORRUPT …).
    int lastErrorCode() const;

    // An identifier as SQL text: in double quotes, inner quotes doubled.
    static QString quoted(const QString& identifier);
    // Binds `text` as UTF-8 to the statement's parameter at `position` (from 1), copied.
    static void bindText(sqlite3_stmt* statement, int position, const QString& text);
    sqlite3* handle() const { return m_db; }
    // The most parameters one statement may have on this connection.
    int variableLimit() const;
    // The texts bound to the row statement being run on this connection.
    StoredValue::BoundTexts& rowTexts() { return m_rowTexts; }

private:
    // `context` prefixes the error message; without one the message is SQLite's own.
    Result<void> runToEnd(sqlite3_stmt* statement, const QString& context);

    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
    StoredValue::BoundTexts m_rowTexts;
};
