#include "ChangeVersions.h"

#include "SqliteDatabase.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <sqlite3.h>

namespace {

// Both counters as integers, NULL while never set.
const QString readCounters
    = QStringLiteral("SELECT (SELECT CAST(value AS INTEGER) FROM _veyrune_meta WHERE key = 'changeVersion'), "
                     "(SELECT CAST(value AS INTEGER) FROM _veyrune_meta WHERE key = 'changesReadAt')");
const QString nextVersion
    = QStringLiteral("INSERT INTO _veyrune_meta (key, value) VALUES ('changeVersion', '1') ON CONFLICT (key) "
                     "DO UPDATE SET value = CAST(value AS INTEGER) + 1 RETURNING CAST(value AS INTEGER)");
const QString setReadAt = QStringLiteral("INSERT INTO _veyrune_meta (key, value) VALUES ('changesReadAt', ?) "
                                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
const QString setVersion
    = QStringLiteral("INSERT INTO _veyrune_meta (key, value) VALUES ('changeVersion', ?) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
// Written only when it moves: reading twice with no write between leaves the page alone.
const QString readEverything = QStringLiteral(
    "INSERT INTO _veyrune_meta (key, value) SELECT 'changesReadAt', value FROM _veyrune_meta "
    "WHERE key = 'changeVersion' ON CONFLICT (key) DO UPDATE SET value = excluded.value "
    "WHERE value <> excluded.value");

struct Counters
{
    std::optional<qint64> current;
    std::optional<qint64> readAt;
};

std::optional<qint64> column(sqlite3_stmt* statement, int index)
{
    if (sqlite3_column_type(statement, index) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(statement, index);
}

Result<Counters> counters(SqliteDatabase& db)
{
    auto statement = db.prepare(readCounters);
    if (!statement)
        return statement.error();
    auto row = db.step(*statement, QStringLiteral("change versions"));
    if (!row)
        return row.error();
    Counters read;
    if (*row)
        read = { column(*statement, 0), column(*statement, 1) };
    sqlite3_reset(*statement);
    return read;
}

Result<void> setCounter(SqliteDatabase& db, const QString& sql, qint64 value)
{
    auto statement = db.prepare(sql);
    if (!statement)
        return statement.error();
    const QByteArray text = QByteArray::number(value);
    sqlite3_bind_text(*statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    return db.run(*statement);
}

// After a rollback: the reads marked in the rolled-back transaction stay marked.
Result<void> keepReads(SqliteDatabase& db, const Counters& before)
{
    if (!before.readAt)
        return {};
    auto after = counters(db);
    if (!after)
        return after.error();
    if (after->readAt && *after->readAt >= *before.readAt)
        return {};
    // Versions up to the mark may have been read: none of them is handed out again.
    if (auto begun = db.executeKept(QStringLiteral("BEGIN IMMEDIATE")); !begun)
        return begun;
    auto kept = setCounter(db, setReadAt, *before.readAt);
    if (kept && after->current.value_or(0) < *before.readAt)
        kept = setCounter(db, setVersion, *before.readAt);
    if (!kept) {
        (void)db.executeKept(QStringLiteral("ROLLBACK"));
        return kept;
    }
    return db.executeKept(QStringLiteral("COMMIT"));
}

} // namespace

Result<qint64> ChangeVersions::forWrites(SqliteDatabase& db)
{
    auto known = counters(db);
    if (!known)
        return known.error();
    if (known->current && known->readAt && *known->current > *known->readAt)
        return *known->current;
    auto statement = db.prepare(nextVersion);
    if (!statement)
        return statement.error();
    auto version = db.integer(*statement, QStringLiteral("change version"));
    if (!version)
        return version;
    // A store whose reads were never marked: every version handed out before counts as read.
    if (!known->readAt) {
        if (auto marked = setCounter(db, setReadAt, known->current.value_or(0)); !marked)
            return marked.error();
    }
    return version;
}

Result<void> ChangeVersions::markRead(SqliteDatabase& db)
{
    auto statement = db.prepare(readEverything);
    if (!statement)
        return statement.error();
    return db.run(*statement);
}

void ChangeVersions::rollBackKeepingReads(SqliteDatabase& db)
{
    const Result<Counters> before = counters(db);
    (void)db.executeKept(QStringLiteral("ROLLBACK"));
    if (auto kept = before ? keepReads(db, *before) : Result<void>(before.error()); !kept)
        Log::line(u"[ChangeLog]", Log::Marker::Failed,
            QStringLiteral("Could not keep the mark of read changes: ") + kept.error().message);
}
