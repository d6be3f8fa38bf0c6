#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class SqliteDatabase;
struct sqlite3_stmt;

// Row counts the store keeps from one session to the next, so that a long list's
// count costs a lookup instead of a walk of its index while its table is unchanged.
// Each count is kept with its table's write generation, which SQLite's own triggers
// bump on every insert, update and delete, whatever connection, program or version
// writes; a count is used only while its table's generation is the one it was
// counted at. Counts are taken only outside a transaction, so that each stands for
// what the file holds: a rolled-back write takes its generation back with it.
class KeptCounts
{
public:
    // The SQL that gives a store the generations, the counts and the triggers of
    // `tables` it lacks; empty when it has them all. Any kept count is dropped with
    // it, as a store that lacked a trigger may have been written unseen.
    static QString missingSql(const QStringList& tables, const QSet<QString>& storedObjects);
    // What a store's opening drops whenever it changes the store's layout.
    static QString forgetSql();

    // The key of a bound count statement: a digest of its text with the values bound
    // (a list that leaves out thousands of ids binds each), or none when that text could
    // stand for other values (a real number is written with 15 digits).
    static std::optional<QString> keyOf(sqlite3_stmt* statement, bool boundReal);

    struct Found
    {
        std::optional<qint64> generation; // none when the store keeps no generations
        std::optional<int> count;
    };
    // The count kept for `key` if `table` is still at the generation it was counted at.
    Found find(SqliteDatabase& db, const QString& table, const QString& key);
    // A count just taken at `generation`, to be written by `write`; at most `Kept` wait.
    void note(const QString& key, const QString& table, qint64 generation, int count);
    // Writes the counts noted since the last write whose table has not moved since,
    // keeping the newest `Kept`. Runs in the open transaction, or in one of its own.
    Result<void> write(SqliteDatabase& db);

    static constexpr int Kept = 64;

private:
    struct Pending
    {
        QString table;
        qint64 generation = 0;
        int count = 0;
    };
    QHash<QString, Pending> m_pending;
    // The store has no generations (one this program could not migrate, opened to be read).
    bool m_unavailable = false;
};
