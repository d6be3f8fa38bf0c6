#include "KeptCounts.h"

#include "SqliteDatabase.h"

#include <QCryptographicHash>

#include <sqlite3.h>

#include <cstring>

namespace {

const QString GenerationsTable = QStringLiteral("_veyrune_generations");
const QString CountsTable = QStringLiteral("_veyrune_counts");
const char* const Writes[] = { "insert", "update", "delete" };

QString triggerName(const QString& table, const char* write)
{
    return QStringLiteral("_veyrune_generation_%1_%2").arg(table, QString::fromLatin1(write));
}

QString textLiteral(const QString& text)
{
    QString doubled = text;
    return u'\'' + doubled.replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

QString KeptCounts::missingSql(const QStringList& tables, const QSet<QString>& storedObjects)
{
    bool complete = storedObjects.contains(GenerationsTable) && storedObjects.contains(CountsTable);
    for (const QString& table : tables) {
        for (const char* write : Writes)
            complete = complete && storedObjects.contains(triggerName(table, write));
    }
    if (complete)
        return {};
    QString sql = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS _veyrune_generations (tableName TEXT PRIMARY KEY, generation INTEGER NOT "
        "NULL) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS _veyrune_counts (statement TEXT PRIMARY KEY, tableName TEXT NOT NULL, "
        "generation INTEGER NOT NULL, count INTEGER NOT NULL);");
    sql += forgetSql();
    for (const QString& table : tables) {
        const QString literal = textLiteral(table);
        sql += QStringLiteral("INSERT OR IGNORE INTO _veyrune_generations VALUES (%1, 0);").arg(literal);
        for (const char* write : Writes) {
            sql += QStringLiteral(
                "CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 BEGIN UPDATE "
                "_veyrune_generations SET generation = generation + 1 WHERE tableName = %4; "
                "END;")
                       .arg(SqliteDatabase::quoted(triggerName(table, write)),
                           QString::fromLatin1(write).toUpper(), SqliteDatabase::quoted(table), literal);
        }
    }
    return sql;
}

QString KeptCounts::forgetSql()
{
    return QStringLiteral("DELETE FROM _veyrune_counts;");
}

std::optional<QString> KeptCounts::keyOf(sqlite3_stmt* statement, bool boundReal)
{
    if (boundReal)
        return std::nullopt;
    char* expanded = sqlite3_expanded_sql(statement);
    if (!expanded)
        return std::nullopt;
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(expanded, qsizetype(std::strlen(expanded))), QCryptographicHash::Sha256);
    sqlite3_free(expanded);
    return QString::fromLatin1(digest.toHex());
}

KeptCounts::Found KeptCounts::find(SqliteDatabase& db, const QString& table, const QString& key)
{
    if (m_unavailable)
        return {};
    // One statement, so that the generation and the kept count are read from one state of the file.
    auto statement = db.prepare(QStringLiteral(
        "SELECT g.generation, c.generation, c.count FROM _veyrune_generations g LEFT JOIN _veyrune_counts c "
        "ON c.statement = ?2 WHERE g.tableName = ?1"));
    if (!statement) {
        m_unavailable = true;
        return {};
    }
    SqliteDatabase::bindText(*statement, 1, table);
    SqliteDatabase::bindText(*statement, 2, key);
    Found found;
    if (sqlite3_step(*statement) == SQLITE_ROW) {
        const qint64 generation = sqlite3_column_int64(*statement, 0);
        found.generation = generation;
        const auto pending = m_pending.constFind(key);
        if (pending != m_pending.cend() && pending->table == table && pending->generation == generation)
            found.count = pending->count;
        else if (sqlite3_column_type(*statement, 1) != SQLITE_NULL
            && sqlite3_column_int64(*statement, 1) == generation)
            found.count = int(sqlite3_column_int64(*statement, 2));
    }
    sqlite3_reset(*statement);
    return found;
}

void KeptCounts::note(const QString& key, const QString& table, qint64 generation, int count)
{
    if (m_pending.size() < Kept || m_pending.contains(key))
        m_pending.insert(key, Pending { table, generation, count });
}

Result<void> KeptCounts::write(SqliteDatabase& db)
{
    if (m_pending.isEmpty() || m_unavailable)
        return {};
    const QHash<QString, Pending> pending = std::exchange(m_pending, {});
    const bool ownTransaction = sqlite3_get_autocommit(db.handle()) != 0;
    if (ownTransaction) {
        if (auto begun = db.executeKept(QStringLiteral("BEGIN IMMEDIATE")); !begun)
            return begun;
    }
    const auto written = [&]() -> Result<void> {
        // A count whose table was written since it was taken would never be used again.
        auto insert = db.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO _veyrune_counts (statement, tableName, generation, count) SELECT ?1, ?2, "
            "?3, ?4 WHERE ?3 = (SELECT generation FROM _veyrune_generations WHERE tableName = ?2)"));
        if (!insert)
            return insert.error();
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            SqliteDatabase::bindText(*insert, 1, it.key());
            SqliteDatabase::bindText(*insert, 2, it->table);
            sqlite3_bind_int64(*insert, 3, it->generation);
            sqlite3_bind_int64(*insert, 4, it->count);
            if (auto ran = db.run(*insert); !ran)
                return ran;
            sqlite3_reset(*insert);
        }
        return db.execute(QStringLiteral("DELETE FROM _veyrune_counts WHERE rowid NOT IN (SELECT rowid FROM "
                                         "_veyrune_counts ORDER BY rowid DESC LIMIT %1)")
                              .arg(Kept));
    }();
    if (!ownTransaction)
        return written;
    if (!written) {
        (void)db.executeKept(QStringLiteral("ROLLBACK"));
        return written;
    }
    return db.executeKept(QStringLiteral("COMMIT"));
}
