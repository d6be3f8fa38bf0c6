#include "ChangeLog.h"

#include "ChangeVersions.h"
#include "EntityDescription.h"
#include "PersistentModel.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>

namespace {

// "created": the row was made on this device and no sync has read its record,
// so deleting it again leaves nothing to tell anyone. A record that holds the
// version already was written since the last read and stays as it is; one
// with an older version was read, so its row may be on the server already.
const QString upsertWrite = QStringLiteral(
    "INSERT INTO _veyrune_changes (entity, key, version, deleted, created) VALUES (?, ?, ?, 0, ?) "
    "ON CONFLICT (entity, key) DO UPDATE SET version = excluded.version, deleted = 0, created = 0, "
    "removed_at = NULL, parent_key = NULL WHERE version <> excluded.version OR deleted <> 0");
const QString upsertTombstone
    = QStringLiteral("INSERT INTO _veyrune_changes (entity, key, version, deleted, created, removed_at, "
                     "parent_key) VALUES (?, ?, ?, 1, 0, ?, ?) "
                     "ON CONFLICT (entity, key) DO UPDATE SET version = excluded.version, deleted = 1, "
                     "created = 0, removed_at = excluded.removed_at, parent_key = excluded.parent_key "
                     "WHERE created = 0 OR version <> excluded.version");
const QString dropCreated
    = QStringLiteral("DELETE FROM _veyrune_changes WHERE entity = ? AND key = ? AND created = 1");
const QString dropRecord = QStringLiteral("DELETE FROM _veyrune_changes WHERE entity = ? AND key = ?");
const QString dropAccepted
    = QStringLiteral("DELETE FROM _veyrune_changes WHERE entity = ? AND key = ? AND version = ?");
const QString findRemovalsUnder
    = QStringLiteral("SELECT EXISTS (SELECT 1 FROM _veyrune_changes WHERE deleted = 1 AND parent_key = ?)");
// A version above the last one a sync read was handed out after every read.
const QString findMadeUnread = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM _veyrune_changes WHERE entity = ? AND key = ? AND created = 1 AND "
    "deleted = 0 AND version > coalesce((SELECT CAST(value AS INTEGER) FROM _veyrune_meta "
    "WHERE key = 'changesReadAt'), 0))");
const QString dropRemovalsUnder
    = QStringLiteral("DELETE FROM _veyrune_changes WHERE deleted = 1 AND parent_key = ?");

// A pull gives up the record of every row it applies, 10,000 goals on a first
// sync: one statement for each batch of these keys of a model.
constexpr int KeysPerDrop = 64;
const QString dropRecords = [] {
    QString marks = QStringLiteral("?");
    for (int i = 1; i < KeysPerDrop; ++i)
        marks += QStringLiteral(",?");
    return QStringLiteral("DELETE FROM _veyrune_changes WHERE entity = ? AND key IN (%1)").arg(marks);
}();

// A tombstone's removal time, kept as milliseconds since the epoch; none for a write.
QDateTime removalTime(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    return QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(statement, column), QTimeZone::utc());
}

// No record holds it: versions start at 1.
constexpr qint64 NoVersion = 0;

// Every record of the entity, with its version, or with one no accept clears.
Result<QList<ChangeRecord>> readRecords(
    SqliteDatabase& db, const EntityDescription& entity, bool withVersions)
{
    const ValueType keyType = entity.property(entity.uniqueIndex()).type;
    const int parent = entity.parentIndex();
    auto statement = db.prepare(QStringLiteral(
        "SELECT key, version, deleted, removed_at, parent_key FROM _veyrune_changes WHERE entity = ?"));
    if (!statement)
        return statement.error();
    SqliteDatabase::bindText(*statement, 1, entity.name());
    QList<ChangeRecord> records;
    while (true) {
        auto row = db.step(*statement, QStringLiteral("changes of ") + entity.name());
        if (!row) {
            sqlite3_reset(*statement);
            return row.error();
        }
        if (!*row)
            break;
        const bool namesParent = parent >= 0 && sqlite3_column_type(*statement, 4) != SQLITE_NULL;
        records.append(ChangeRecord { StoredValue::read(*statement, 0, keyType),
            withVersions ? sqlite3_column_int64(*statement, 1) : NoVersion,
            sqlite3_column_int(*statement, 2) != 0, removalTime(*statement, 3),
            namesParent ? StoredValue::read(*statement, 4, entity.property(parent).type) : QVariant() });
    }
    sqlite3_reset(*statement);
    return records;
}

// Every record of the entity, each version of them marked as read.
Result<QList<ChangeRecord>> readMarked(SqliteDatabase& db, const EntityDescription& entity)
{
    if (auto marked = ChangeVersions::markRead(db); !marked)
        return marked.error();
    return readRecords(db, entity, true);
}

} // namespace

QString ChangeLog::createTableSql()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS _veyrune_changes (entity TEXT NOT NULL, key NOT NULL, "
                          "version INTEGER NOT NULL, deleted INTEGER NOT NULL, created INTEGER NOT NULL, "
                          "removed_at INTEGER, parent_key, PRIMARY KEY (entity, key)) WITHOUT ROWID;");
}

Result<QString> ChangeLog::missingColumnsSql(SqliteDatabase& db, const QDateTime& migratedAt)
{
    auto columns = db.readText(QStringLiteral("SELECT name FROM pragma_table_info('_veyrune_changes')"));
    if (!columns)
        return columns.error();
    const auto has = [&columns](QStringView name) {
        return std::any_of(columns->cbegin(), columns->cend(),
            [name](const QStringList& column) { return column.value(0) == name; });
    };
    QString sql;
    // The moment a removal made before the log kept its time is not known;
    // the time the store first opens with this log stands in for it, so that
    // such a removal still goes up, and gives way to an edit made after it.
    if (!has(u"removed_at"))
        sql += QStringLiteral("ALTER TABLE _veyrune_changes ADD COLUMN removed_at INTEGER;"
                              "UPDATE _veyrune_changes SET removed_at = %1 WHERE deleted = 1;")
                   .arg(migratedAt.toMSecsSinceEpoch());
    // A removal recorded before the log kept parents names none: it goes up
    // as it did.
    if (!has(u"parent_key"))
        sql += QStringLiteral("ALTER TABLE _veyrune_changes ADD COLUMN parent_key;");
    return sql;
}

std::optional<ChangeLog::Row> ChangeLog::rowOf(const PersistentModel* object)
{
    const EntityDescription& entity = object->entity();
    const int unique = entity.uniqueIndex();
    if (unique < 0)
        return std::nullopt;
    return Row { entity.name(), entity.property(unique).type, object->row().m_data->values[unique], 0 };
}

void ChangeLog::noteWrite(PersistentModel* object)
{
    if (isRecording())
        m_pending.writes.insert(object);
}

void ChangeLog::noteRemoval(PersistentModel* object, bool stored, const QDateTime& removedAt)
{
    m_pending.writes.remove(object);
    m_pending.madeElsewhere.remove(object);
    // A row that never reached the store has no record to turn into a tombstone.
    if (!stored)
        return;
    std::optional<Row> row = rowOf(object);
    if (!row)
        return;
    row->removedAt = removedAt;
    if (const int parent = object->entity().parentIndex(); parent >= 0) {
        row->parentType = object->entity().property(parent).type;
        row->parentKey = object->row().m_data->values[parent];
    }
    (isRecording() ? m_pending.removals : m_pending.forgets).append(*row);
}

void ChangeLog::forget(PersistentModel* object)
{
    m_pending.writes.remove(object);
    m_pending.madeElsewhere.remove(object);
    if (std::optional<Row> row = rowOf(object))
        m_pending.forgets.append(*row);
}

void ChangeLog::forgetRemovalsUnder(const PersistentModel* parent)
{
    if (std::optional<Row> row = rowOf(parent))
        m_pending.parentsGivenUp.append(*row);
}

void ChangeLog::forgetAll()
{
    m_pending = {};
    m_flushed.writes.clear();
    m_pending.forgetAll = true;
}

void ChangeLog::accept(const EntityDescription& entity, const QList<ChangeRecord>& records)
{
    const int unique = entity.uniqueIndex();
    if (unique < 0)
        return;
    for (const ChangeRecord& record : records)
        m_pending.accepts.append(
            Row { entity.name(), entity.property(unique).type, record.key, record.version });
}

bool ChangeLog::Pending::isEmpty() const
{
    return writes.isEmpty() && removals.isEmpty() && forgets.isEmpty() && parentsGivenUp.isEmpty()
        && accepts.isEmpty() && !forgetAll;
}

void ChangeLog::Pending::takeFrom(Pending& other)
{
    writes.unite(other.writes);
    madeElsewhere.unite(other.madeElsewhere);
    removals.append(other.removals);
    forgets.append(other.forgets);
    parentsGivenUp.append(other.parentsGivenUp);
    accepts.append(other.accepts);
    forgetAll = forgetAll || other.forgetAll;
    other = {};
}

bool ChangeLog::hasPending() const
{
    return !m_pending.isEmpty();
}

Result<qint64> ChangeLog::nextVersion(SqliteDatabase& db)
{
    return ChangeVersions::forWrites(db);
}

Result<void> ChangeLog::write(SqliteDatabase& db, const std::vector<PersistentModel*>& inserted)
{
    if (m_pending.isEmpty())
        return {};
    auto run = [&db](const QString& sql, const Row& row, const std::function<void(sqlite3_stmt*)>& more) {
        auto statement = db.prepare(sql);
        if (!statement)
            return Result<void>(statement.error());
        SqliteDatabase::bindText(*statement, 1, row.entity);
        StoredValue::bind(*statement, 2, row.keyType, row.key);
        if (more)
            more(*statement);
        return db.run(*statement);
    };

    if (m_pending.forgetAll) {
        if (auto cleared = db.execute(QStringLiteral("DELETE FROM _veyrune_changes")); !cleared)
            return cleared;
    }
    // Given-up changes first: a write recorded after the give-up wins.
    if (auto dropped = dropGivenUp(db); !dropped)
        return dropped;
    if (!m_pending.writes.isEmpty() || !m_pending.removals.isEmpty()) {
        auto version = nextVersion(db);
        if (!version)
            return version.error();
        const QSet<const PersistentModel*> created(inserted.begin(), inserted.end());
        for (PersistentModel* object : std::as_const(m_pending.writes)) {
            if (object->isDeleted() || !object->isInserted())
                continue;
            const std::optional<Row> row = rowOf(object);
            if (!row)
                continue;
            auto written = run(upsertWrite, *row, [&](sqlite3_stmt* statement) {
                sqlite3_bind_int64(statement, 3, *version);
                // A new object merged into a row made in the same save tells of
                // that row; asked for itself it would mark the row as not made
                // here, or not, as the set's order falls.
                const bool madeHere
                    = created.contains(&object->row()) && !m_pending.madeElsewhere.contains(object);
                sqlite3_bind_int(statement, 4, madeHere ? 1 : 0);
            });
            if (!written)
                return written;
        }
        for (const Row& row : std::as_const(m_pending.removals)) {
            auto recorded = run(upsertTombstone, row, [&](sqlite3_stmt* statement) {
                sqlite3_bind_int64(statement, 3, *version);
                sqlite3_bind_int64(statement, 4, row.removedAt.toMSecsSinceEpoch());
                if (row.parentKey.isValid())
                    StoredValue::bind(statement, 5, row.parentType, row.parentKey);
            });
            if (!recorded)
                return recorded;
            if (auto dropped = run(dropCreated, row, {}); !dropped)
                return dropped;
        }
    }
    for (const Row& row : std::as_const(m_pending.accepts)) {
        auto accepted = run(dropAccepted, row,
            [&](sqlite3_stmt* statement) { sqlite3_bind_int64(statement, 3, row.version); });
        if (!accepted)
            return accepted;
    }
    return {};
}

Result<void> ChangeLog::dropGivenUp(SqliteDatabase& db) const
{
    for (const Row& parent : m_pending.parentsGivenUp) {
        auto statement = db.prepare(dropRemovalsUnder);
        if (!statement)
            return statement.error();
        StoredValue::bind(*statement, 1, parent.keyType, parent.key);
        if (auto ran = db.run(*statement); !ran)
            return ran;
    }
    const QList<Row>& rows = m_pending.forgets;
    qsizetype at = 0;
    while (at < rows.size()) {
        const Row& first = rows[at];
        qsizetype end = at;
        while (end < rows.size() && end - at < KeysPerDrop && rows[end].entity == first.entity
            && rows[end].keyType == first.keyType)
            ++end;
        const bool whole = end - at == KeysPerDrop;
        auto statement = db.prepare(whole ? dropRecords : dropRecord);
        if (!statement)
            return statement.error();
        SqliteDatabase::bindText(*statement, 1, first.entity);
        // A short run goes one key to a statement.
        const qsizetype last = whole ? end : at + 1;
        for (qsizetype i = at; i < last; ++i)
            StoredValue::bind(*statement, int(i - at) + 2, rows[i].keyType, rows[i].key);
        if (auto ran = db.run(*statement); !ran)
            return ran;
        at = last;
    }
    return {};
}

void ChangeLog::flushed()
{
    m_flushed.takeFrom(m_pending);
}

void ChangeLog::unflushed()
{
    m_pending.takeFrom(m_flushed);
}

void ChangeLog::saved()
{
    m_flushed = {};
}

void ChangeLog::discardPending()
{
    m_pending = {};
    m_flushed = {};
}

Result<QList<ChangeRecord>> ChangeLog::read(SqliteDatabase& db, const EntityDescription& entity)
{
    const int unique = entity.uniqueIndex();
    if (unique < 0)
        return QList<ChangeRecord> {};
    // A log with no record (every change accepted, the usual state between
    // edits) hands out no version to mark: one plain read answers it instead
    // of a write transaction for every table a sync reads.
    if (const Result<bool> found = any(db); found && !*found)
        return QList<ChangeRecord> {};
    // The mark and the read in one transaction: a write another connection
    // commits between them would keep a version the reader has seen.
    // Another connection may hold the write lock for longer than the wait
    // (a long import): the records are still read, since a pull that finds
    // none would write the server's rows over edits not sent yet, but without
    // versions, so that an accept of them clears nothing a later write shares.
    const bool ownTransaction = sqlite3_get_autocommit(db.handle()) != 0;
    if (ownTransaction) {
        if (auto begun = db.executeKept(QStringLiteral("BEGIN IMMEDIATE")); !begun)
            return readRecords(db, entity, false);
    }
    auto records = readMarked(db, entity);
    if (!ownTransaction)
        return records;
    if (!records) {
        (void)db.executeKept(QStringLiteral("ROLLBACK"));
        return records;
    }
    if (auto committed = db.executeKept(QStringLiteral("COMMIT")); !committed) {
        (void)db.executeKept(QStringLiteral("ROLLBACK"));
        return committed.error();
    }
    return records;
}

Result<bool> ChangeLog::removesUnder(SqliteDatabase& db, const PersistentModel& parent)
{
    const std::optional<Row> row = rowOf(&parent);
    if (!row)
        return false;
    auto statement = db.prepare(findRemovalsUnder);
    if (!statement)
        return statement.error();
    StoredValue::bind(*statement, 1, row->keyType, row->key);
    auto found = db.integer(*statement, QStringLiteral("removals of the rows of ") + row->entity);
    if (!found)
        return found.error();
    return *found != 0;
}

Result<bool> ChangeLog::madeUnread(SqliteDatabase& db, const PersistentModel& object)
{
    const std::optional<Row> row = rowOf(&object);
    if (!row)
        return false;
    auto statement = db.prepare(findMadeUnread);
    if (!statement)
        return statement.error();
    SqliteDatabase::bindText(*statement, 1, row->entity);
    StoredValue::bind(*statement, 2, row->keyType, row->key);
    auto found = db.integer(*statement, QStringLiteral("the record of a new row of ") + row->entity);
    if (!found)
        return found.error();
    return *found != 0;
}

Result<bool> ChangeLog::any(SqliteDatabase& db)
{
    auto statement = db.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM _veyrune_changes)"));
    if (!statement)
        return statement.error();
    auto row = db.step(*statement, QStringLiteral("recorded changes"));
    if (!row)
        return row.error();
    const bool found = *row && sqlite3_column_int(*statement, 0) != 0;
    sqlite3_reset(*statement);
    return found;
}
