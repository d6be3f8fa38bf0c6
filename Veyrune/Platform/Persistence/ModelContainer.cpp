#include "ModelContainer.h"

#include "ChangeLog.h"
#include "CollationKey.h"
#include "EntityDescription.h"
#include "KeptCounts.h"
#include "ModelContext.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <sqlite3.h>

#include <optional>

namespace {

struct Column
{
    QString name;
    QString type;
    bool operator==(const Column&) const = default;
};

QList<Column> expectedColumns(const EntityDescription& entity)
{
    QList<Column> columns { { QStringLiteral("_pk"), QStringLiteral("INTEGER") } };
    for (const PropertyEntry& entry : entity.properties()) {
        if (entry.type != ValueType::ToMany)
            columns.append({ entry.name, QString::fromLatin1(StoredValue::columnType(entry.type)) });
    }
    return columns;
}

struct StoredColumns
{
    // The model's, in their order.
    QList<Column> columns;
    // The keys the store keeps of collated texts, wherever they stand: added after the
    // model's columns, they stand before the columns a model adds later.
    QSet<QString> collationKeys;
};

Result<StoredColumns> existingColumns(SqliteDatabase& db, const QString& table)
{
    auto rows = db.readText(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), table);
    if (!rows)
        return rows.error();
    StoredColumns stored;
    const PropertyEntry collated;
    for (const QStringList& row : std::as_const(*rows)) {
        if (row[0].startsWith(collated.collationColumn()))
            stored.collationKeys.insert(row[0]);
        else
            stored.columns.append({ row[0], row[1] });
    }
    return stored;
}

QString collationIndex(const QString& table, const PropertyEntry& entry)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3,%4 DESC);")
        .arg(SqliteDatabase::quoted(table + u'_' + entry.collationColumn()), SqliteDatabase::quoted(table),
            SqliteDatabase::quoted(entry.collationColumn()), SqliteDatabase::quoted(entry.collatedTiesBy));
}

// Every row's key of every collated text of the model, or only those of the rows that have
// none (written by a program that keeps no keys: an older one, the sqlite3 shell).
QString collationFill(const EntityDescription& entity, bool everyRow)
{
    QString sql;
    const QString table = SqliteDatabase::quoted(ModelContainer::tableName(entity));
    for (const PropertyEntry& entry : entity.properties()) {
        if (!entry.isCollated())
            continue;
        const QString column = SqliteDatabase::quoted(entry.collationColumn());
        sql += QStringLiteral("UPDATE %1 SET %2 = %3(%4)%5;")
                   .arg(table, column, QString::fromLatin1(SqliteDatabase::CollationKeyFunction),
                       SqliteDatabase::quoted(entry.name),
                       everyRow ? QString() : QStringLiteral(" WHERE %1 IS NULL").arg(column));
    }
    return sql;
}

// Whether a row of the model lacks a collation key; the keys' index finds one at once.
Result<bool> lacksCollationKeys(SqliteDatabase& db, const EntityDescription& entity)
{
    for (const PropertyEntry& entry : entity.properties()) {
        if (!entry.isCollated())
            continue;
        auto found = db.readText(QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1")
                                     .arg(SqliteDatabase::quoted(ModelContainer::tableName(entity)),
                                         SqliteDatabase::quoted(entry.collationColumn())));
        if (!found)
            return found.error();
        if (!found->isEmpty())
            return true;
    }
    return false;
}

// The collation key columns the model's table lacks.
QString missingCollationColumns(const EntityDescription& entity, const QSet<QString>& stored)
{
    QString sql;
    for (const PropertyEntry& entry : entity.properties()) {
        if (entry.isCollated() && !stored.contains(entry.collationColumn()))
            sql += QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 BLOB;")
                       .arg(SqliteDatabase::quoted(ModelContainer::tableName(entity)),
                           SqliteDatabase::quoted(entry.collationColumn()));
    }
    return sql;
}

// The statements that add the columns a model declares after those the
// stored table holds: a property added at the end of a model, stored empty
// in every row that was there before. None when the stored columns are not
// the first of the model's.
std::optional<QString> trailingColumns(
    const EntityDescription& entity, const QList<Column>& stored, const QList<Column>& expected)
{
    if (stored.size() > expected.size() || expected.mid(0, stored.size()) != stored)
        return std::nullopt;
    QString sql;
    for (const Column& column : expected.mid(stored.size()))
        sql += QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;")
                   .arg(SqliteDatabase::quoted(ModelContainer::tableName(entity)),
                       SqliteDatabase::quoted(column.name), column.type);
    return sql;
}

QString indexName(const QString& table, const QString& column)
{
    return table + u'_' + column;
}

// An index over more than one column is named by all of them: one declared later
// over other columns is another index, made beside the first.
QString indexName(const QString& table, const PropertyEntry& entry)
{
    const QString columns = (QStringList(entry.name) + entry.indexTail).join(u'_');
    return indexName(table, entry.indexesSetRows ? columns + QStringLiteral("_whereSet") : columns);
}

// IF NOT EXISTS: a declared index is also made in a store written before it
// was declared, on that store's next open, next to the rows already there.
QString createIndex(const QString& table, const PropertyEntry& entry)
{
    QStringList columns;
    for (const QString& column : QStringList(entry.name) + entry.indexTail)
        columns.append(SqliteDatabase::quoted(column));
    // SQLite uses such an index for a term that asks for a value, as every term that
    // finds the rows holding one does.
    const QString rows = entry.indexesSetRows
        ? QStringLiteral(" WHERE %1 IS NOT NULL").arg(SqliteDatabase::quoted(entry.name))
        : QString();
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)%4;")
        .arg(SqliteDatabase::quoted(indexName(table, entry)), SqliteDatabase::quoted(table),
            columns.join(u','), rows);
}

// The statements for the model's declared indexes that the store does not hold yet, and
// for dropping the ones this program made before and no longer declares: each costs
// every write to its table and its pages on disk. Only those are dropped, by their
// names; an index made by someone else is not this program's to remove.
QString missingIndexes(const EntityDescription& entity, const QSet<QString>& storedObjects)
{
    const QString table = ModelContainer::tableName(entity);
    QString sql;
    for (const PropertyEntry& entry : entity.properties()) {
        if (entry.searched && !storedObjects.contains(indexName(table, entry)))
            sql += createIndex(table, entry);
        if (entry.isCollated() && !storedObjects.contains(table + u'_' + entry.collationColumn()))
            sql += collationIndex(table, entry);
        for (const QStringList& tail : entry.retiredTails) {
            const QString retired = indexName(table, (QStringList(entry.name) + tail).join(u'_'));
            if (storedObjects.contains(retired))
                sql += QStringLiteral("DROP INDEX IF EXISTS %1;").arg(SqliteDatabase::quoted(retired));
        }
    }
    return sql;
}

QString createTable(const EntityDescription& entity)
{
    QStringList definitions { QStringLiteral("_pk INTEGER PRIMARY KEY") };
    for (const PropertyEntry& entry : entity.properties()) {
        if (entry.type != ValueType::ToMany)
            definitions.append(SqliteDatabase::quoted(entry.name) + u' '
                + QString::fromLatin1(StoredValue::columnType(entry.type)));
    }
    for (const PropertyEntry& entry : entity.properties()) {
        if (entry.isCollated())
            definitions.append(SqliteDatabase::quoted(entry.collationColumn()) + QStringLiteral(" BLOB"));
    }
    const QString table = ModelContainer::tableName(entity);
    QString sql
        = QStringLiteral("CREATE TABLE %1 (%2);").arg(SqliteDatabase::quoted(table), definitions.join(u','));
    if (entity.uniqueIndex() >= 0) {
        sql += QStringLiteral("CREATE UNIQUE INDEX %1 ON %2(%3);")
                   .arg(SqliteDatabase::quoted(table + QStringLiteral("_unique")),
                       SqliteDatabase::quoted(table),
                       SqliteDatabase::quoted(entity.property(entity.uniqueIndex()).name));
    }
    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        if (entry.type == ValueType::ToOne) {
            sql += createIndex(table, entry);
        } else if (entry.type == ValueType::ToMany) {
            const QString link = ModelContainer::linkTableName(entity, i);
            sql += QStringLiteral("CREATE TABLE %1 (owner INTEGER NOT NULL, target INTEGER NOT NULL, "
                                  "position INTEGER NOT NULL);"
                                  "CREATE INDEX %2 ON %1(owner, position);CREATE INDEX %3 ON %1(target);")
                       .arg(SqliteDatabase::quoted(link),
                           SqliteDatabase::quoted(link + QStringLiteral("_owner")),
                           SqliteDatabase::quoted(link + QStringLiteral("_target")));
        }
    }
    return sql;
}

struct CheckFailure
{
    Error reason;
    // The file was read and found damaged, rather than could not be read.
    bool damaged;
};

// Every page of the file read and its b-trees checked: a damaged page shows
// here rather than in a later save that would write beside it.
Result<void, CheckFailure> readWhole(SqliteDatabase& db)
{
    auto check = db.readText(QStringLiteral("PRAGMA quick_check"));
    if (!check)
        return CheckFailure { check.error(), false };
    if (check->isEmpty() || check->front().value(0) != u"ok")
        return CheckFailure { Error { QStringLiteral("the store file is damaged and was left as it is (%1)")
                                          .arg(check->isEmpty() ? QStringLiteral("no check result")
                                                                : check->front().value(0)) },
            true };
    return {};
}

} // namespace

ModelContainer::ModelContainer(const Schema& schema, QString path)
    : m_schema(schema)
    , m_path(std::move(path))
    , m_db(std::make_unique<SqliteDatabase>())
{ }

ModelContainer::~ModelContainer()
{
    // At a clean close the counts taken since the last save are kept for the next start
    // (a store found damaged refuses the write, as it refuses every other).
    if (m_mainContext)
        (void)m_mainContext->reader().keepCounts();
    m_mainContext.reset();
}

QString ModelContainer::defaultStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/default.store");
}

QString ModelContainer::tableName(const EntityDescription& entity)
{
    return entity.name();
}

QString ModelContainer::linkTableName(const EntityDescription& entity, int propertyIndex)
{
    return entity.name() + u'_' + entity.property(propertyIndex).name;
}

Result<std::unique_ptr<ModelContainer>> ModelContainer::open(const Schema& schema, const QString& path)
{
    auto opened = openTelling(schema, path);
    if (!opened)
        return Error { opened.error().message };
    return std::move(opened).value();
}

Result<std::unique_ptr<ModelContainer>, ModelContainer::OpenFailure> ModelContainer::openTelling(
    const Schema& schema, const QString& path, Check check)
{
    const auto failed = [&path](const QString& reason, Fault fault) {
        return OpenFailure { QStringLiteral("Could not open the store at %1: %2").arg(path, reason), fault };
    };
    // SQLite would open a named pipe or a device too, and wait on its first read for good.
    if (auto regular = RegularFile::check(path);
        !regular && regular.error().kind != RegularFile::Failure::Kind::missing)
        return failed(regular.error().message, Fault::inaccessible);
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::unique_ptr<ModelContainer> container(new ModelContainer(schema, path));
    if (auto opened = container->m_db->open(path); !opened)
        return failed(opened.error().message, container->faultOfLastFailure());
    if (auto prepared = container->prepareStore(check); !prepared)
        return failed(prepared.error().message, container->faultOfLastFailure());
    container->m_mainContext = std::make_unique<ModelContext>(*container, *container->m_db);
    return container;
}

Result<void, ModelContainer::OpenFailure> ModelContainer::checkFile(const QString& path)
{
    const auto failed = [&path](const QString& reason, Fault fault) {
        return OpenFailure { QStringLiteral("Could not open the store at %1: %2").arg(path, reason), fault };
    };
    // Moved or removed since it was opened: nothing to read, and nothing to create.
    if (!QFileInfo::exists(path))
        return {};
    SqliteDatabase db;
    if (auto opened = db.open(path); !opened)
        return failed(opened.error().message, Fault::inaccessible);
    auto whole = readWhole(db);
    if (whole)
        return {};
    const int code = db.lastErrorCode();
    const bool damaged = whole.error().damaged || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    return failed(damaged && !whole.error().damaged
            ? QStringLiteral("the store file is damaged and was left as it is (%1)")
                  .arg(whole.error().reason.message)
            : whole.error().reason.message,
        damaged ? Fault::damaged : Fault::inaccessible);
}

void ModelContainer::refuseWrites()
{
    (void)m_db->execute(QStringLiteral("PRAGMA query_only=ON"));
}

bool ModelContainer::isReadOnly() const
{
    return sqlite3_db_readonly(m_db->handle(), "main") == 1;
}

ModelContainer::Fault ModelContainer::faultOfLastFailure() const
{
    if (m_unknownLayout)
        return Fault::damaged;
    switch (m_db->lastErrorCode()) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Fault::damaged;
    case SQLITE_FULL:
        return Fault::full;
    case SQLITE_READONLY:
        return Fault::readOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Fault::busy;
    default:
        return Fault::inaccessible;
    }
}

// Everything is read and checked before anything is written, so that a file
// that is not a store, a damaged one or a store of another schema stays exactly
// as it was; and a store that needs nothing is opened without a write.
Result<void> ModelContainer::prepareStore(Check check)
{
    const auto unknownLayout = [this](const QString& reason) {
        m_unknownLayout = true;
        return Error { reason };
    };
    const auto refusal = [this](const Error& error) {
        switch (m_db->lastErrorCode()) {
        case SQLITE_NOTADB:
            return Error { QStringLiteral("the file is not a Veyrune store (%1)").arg(error.message) };
        case SQLITE_CORRUPT:
            return Error {
                QStringLiteral("the store file is damaged and was left as it is (%1)").arg(error.message)
            };
        default:
            return error;
        }
    };

    if (check == Check::atOpen || QFileInfo::exists(m_path + QStringLiteral("-wal"))) {
        if (auto whole = readWhole(*m_db); !whole)
            return whole.error().damaged ? unknownLayout(whole.error().reason.message)
                                         : refusal(whole.error().reason);
    }

    auto objects = m_db->readText(QStringLiteral("SELECT name FROM sqlite_master"));
    if (!objects)
        return refusal(objects.error());
    const bool empty = objects->isEmpty();
    QSet<QString> storedObjects;
    for (const QStringList& row : std::as_const(*objects))
        storedObjects.insert(row.value(0));
    const bool hasMeta = storedObjects.contains(QStringLiteral("_veyrune_meta"));
    const bool hasChangeLog = storedObjects.contains(QStringLiteral("_veyrune_changes"));
    if (!empty && !hasMeta)
        return unknownLayout(
            QStringLiteral("the file is an SQLite database of another program, not a Veyrune store"));

    bool writeVersion = empty;
    if (hasMeta) {
        auto version
            = m_db->readText(QStringLiteral("SELECT value FROM _veyrune_meta WHERE key = 'schemaVersion'"));
        if (!version)
            return refusal(version.error());
        if (version->isEmpty())
            writeVersion = true;
        else if (version->front().value(0) != m_schema.version())
            return unknownLayout(QStringLiteral("the store has schema version %1, this program uses %2")
                                     .arg(version->front().value(0), m_schema.version()));
    }

    QList<const EntityDescription*> missing;
    // The stored tables of models with collated texts, and whether their keys' column is new.
    QList<std::pair<const EntityDescription*, bool>> collatedTables;
    QString addedColumns;
    QString indexes;
    QStringList tables;
    for (const EntityDescription* entity : m_schema.entities()) {
        tables.append(tableName(*entity));
        indexes += missingIndexes(*entity, storedObjects);
        auto stored = existingColumns(*m_db, tableName(*entity));
        if (!stored)
            return refusal(stored.error());
        if (stored->columns.isEmpty()) {
            missing.append(entity);
            continue;
        }
        const std::optional<QString> added
            = trailingColumns(*entity, stored->columns, expectedColumns(*entity));
        if (!added)
            return unknownLayout(
                QStringLiteral("the stored table of %1 has another layout than this program's model")
                    .arg(entity->name()));
        addedColumns += *added;
        const QString keyColumns = missingCollationColumns(*entity, stored->collationKeys);
        addedColumns += keyColumns;
        collatedTables.append({ entity, !keyColumns.isEmpty() });
    }
    // The keys stand for the collation they were made in: in another language (or another
    // version of ICU's rules) every key is made again, once.
    const QString collation = CollationKey::program().stamp();
    bool collationChanged = !isReadOnly();
    if (hasMeta && collationChanged) {
        auto stamp
            = m_db->readText(QStringLiteral("SELECT value FROM _veyrune_meta WHERE key = 'collation'"));
        if (!stamp)
            return refusal(stamp.error());
        collationChanged = stamp->value(0).value(0) != collation;
    }
    QString collationKeys;
    if (!isReadOnly()) {
        for (const auto& [entity, added] : std::as_const(collatedTables)) {
            if (added || collationChanged) {
                collationKeys += collationFill(*entity, true);
                continue;
            }
            auto lacking = lacksCollationKeys(*m_db, *entity);
            if (!lacking)
                return refusal(lacking.error());
            if (*lacking)
                collationKeys += collationFill(*entity, false);
        }
    }

    auto journal = m_db->readText(QStringLiteral("PRAGMA journal_mode"));
    if (!journal)
        return refusal(journal.error());
    // A store that can only be read keeps its journal as it is: switching it is a write.
    if (journal->value(0).value(0) != u"wal" && !isReadOnly()) {
        if (auto wal = m_db->execute(QStringLiteral("PRAGMA journal_mode=WAL")); !wal)
            return wal;
    }
    // Per connection: no write.
    if (auto synchronous = m_db->execute(QStringLiteral("PRAGMA synchronous=NORMAL")); !synchronous)
        return synchronous;
    // Per connection: pages kept in memory, up to 64 MiB. With SQLite's 2 MiB a
    // save of a first sync's 100,000 rows spilled pages of its unique index to
    // the file in the middle of the transaction and read them back.
    if (auto cache = m_db->execute(QStringLiteral("PRAGMA cache_size=-65536")); !cache)
        return cache;
    QString logColumns;
    if (hasChangeLog) {
        Result<QString> added = ChangeLog::missingColumnsSql(*m_db, Clock::now());
        if (!added)
            return refusal(added.error());
        logColumns = std::move(added).value();
    }
    // A store that can only be read counts its lists afresh instead of keeping the counts.
    const QString keptCounts = isReadOnly() ? QString() : KeptCounts::missingSql(tables, storedObjects);
    if (!writeVersion && missing.isEmpty() && addedColumns.isEmpty() && indexes.isEmpty() && hasChangeLog
        && logColumns.isEmpty() && keptCounts.isEmpty() && collationKeys.isEmpty() && !collationChanged)
        return {};

    if (auto begun = m_db->execute(QStringLiteral("BEGIN IMMEDIATE")); !begun)
        return begun;
    QString sql
        = QStringLiteral("CREATE TABLE IF NOT EXISTS _veyrune_meta (key TEXT PRIMARY KEY, value TEXT);"
                         "INSERT OR REPLACE INTO _veyrune_meta VALUES ('schemaVersion', '%1');")
              .arg(m_schema.version());
    sql += ChangeLog::createTableSql();
    sql += logColumns;
    for (const EntityDescription* entity : missing)
        sql += createTable(*entity);
    sql += addedColumns;
    sql += collationKeys;
    sql += indexes;
    if (collationChanged)
        sql += QStringLiteral("INSERT OR REPLACE INTO _veyrune_meta VALUES ('collation', '%1');")
                   .arg(QString(collation).replace(u'\'', QStringLiteral("''")));
    // Whatever the opening changes, no count kept before it is trusted after it.
    sql += keptCounts.isEmpty() && !isReadOnly() ? KeptCounts::forgetSql() : keptCounts;
    if (auto created = m_db->execute(sql); !created) {
        (void)m_db->execute(QStringLiteral("ROLLBACK"));
        return created;
    }
    return m_db->execute(QStringLiteral("COMMIT"));
}
