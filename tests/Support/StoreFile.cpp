#include "StoreFile.h"

#include <sqlite3.h>

#include <utility>

#include <gtest/gtest.h>

namespace StoreFile {

void execute(const QString& storePath, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath.toUtf8().constData(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

} // namespace StoreFile

RefusedSaves::RefusedSaves(QString storePath, QStringList onlyTables)
    : m_path(std::move(storePath))
{
    sqlite3* db = nullptr;
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_open(m_path.toUtf8().constData(), &db) != SQLITE_OK
        || sqlite3_prepare_v2(db,
               "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1,
               &tables, nullptr)
            != SQLITE_OK) {
        ADD_FAILURE() << "the store's tables could not be read";
        sqlite3_close(db);
        return;
    }
    QStringList names;
    while (sqlite3_step(tables) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0))));
    sqlite3_finalize(tables);
    sqlite3_close(db);
    if (!onlyTables.isEmpty()) {
        for (const QString& table : std::as_const(onlyTables))
            EXPECT_TRUE(names.contains(table)) << "no table " << table.toStdString() << " in the store";
        names = onlyTables;
    }
    QString sql;
    for (const QString& table : names)
        for (const char* event : { "INSERT", "UPDATE", "DELETE" }) {
            const QString trigger
                = QStringLiteral("refuse_%1_%2").arg(m_triggers.size()).arg(QLatin1String(event));
            m_triggers.append(trigger);
            sql += QStringLiteral(
                "CREATE TRIGGER \"%1\" BEFORE %2 ON \"%3\" BEGIN SELECT RAISE(ABORT, 'disk full'); END;")
                       .arg(trigger, QLatin1String(event), table);
        }
    StoreFile::execute(m_path, sql);
}

RefusedSaves::~RefusedSaves()
{
    lift();
}

void RefusedSaves::lift()
{
    if (m_triggers.isEmpty())
        return;
    QString sql;
    for (const QString& trigger : std::exchange(m_triggers, {}))
        sql += QStringLiteral("DROP TRIGGER IF EXISTS \"%1\";").arg(trigger);
    StoreFile::execute(m_path, sql);
}

HeldWriteLock::HeldWriteLock(const QString& storePath)
{
    if (sqlite3_open(storePath.toUtf8().constData(), &m_db) != SQLITE_OK
        || sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "the store's write lock could not be taken";
        release();
    }
}

HeldWriteLock::~HeldWriteLock()
{
    release();
}

void HeldWriteLock::release()
{
    if (!m_db)
        return;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(std::exchange(m_db, nullptr));
}
