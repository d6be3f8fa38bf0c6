#include "ModelContainer.h"

#include "EntityDescription.h"
#include "ModelContext.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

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

Result<QList<Column>> existingColumns(SqliteDatabase& db, const QString& table)
{
    auto statement = db.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    if (!statement)
        return statement.error();
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(*statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QList<Column> columns;
    while (sqlite3_step(*statement) == SQLITE_ROW) {
        columns.append({ QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*statement, 0))),
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*statement, 1))) });
    }
    sqlite3_reset(*statement);
    return columns;
}

QString createTable(const EntityDescription& entity)
{
    QStringList definitions { QStringLiteral("_pk INTEGER PRIMARY KEY") };
    for (const PropertyEntry& entry : entity.properties()) {
        if (entry.type != ValueType::ToMany)
            definitions.append(SqliteDatabase::quoted(entry.name) + u' '
                + QString::fromLatin1(StoredValue::columnType(entry.type)));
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
            sql += QStringLiteral("CREATE INDEX %1 ON %2(%3);")
                       .arg(SqliteDatabase::quoted(table + u'_' + entry.name), SqliteDatabase::quoted(table),
                           SqliteDatabase::quoted(entry.name));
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

} // namespace

ModelContainer::ModelContainer(const Schema& schema, QString path)
    : m_schema(schema)
    , m_path(std::move(path))
    , m_db(std::make_unique<SqliteDatabase>())
{ }

ModelContainer::~ModelContainer()
{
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::unique_ptr<ModelContainer> container(new ModelContainer(schema, path));
    if (auto opened = container->m_db->open(path); !opened)
        return Error {
            QStringLiteral("Could not open the store at %1: %2").arg(path, opened.error().message)
        };
    if (auto prepared = container->prepareStore(); !prepared)
        return Error {
            QStringLiteral("Could not open the store at %1: %2").arg(path, prepared.error().message)
        };
    container->m_mainContext = std::make_unique<ModelContext>(*container, *container->m_db);
    return container;
}

Result<void> ModelContainer::prepareStore()
{
    // Check everything before writing anything, so a foreign file stays as it was.
    if (auto readable = m_db->execute(QStringLiteral("SELECT count(*) FROM sqlite_master")); !readable)
        return Error { QStringLiteral("the file is not a Veyrune store (%1)").arg(readable.error().message) };

    auto version = m_db->prepare(
        QStringLiteral("SELECT value FROM sqlite_master, _veyrune_meta "
                       "WHERE sqlite_master.name = '_veyrune_meta' AND key = 'schemaVersion'"));
    if (version) {
        if (sqlite3_step(*version) == SQLITE_ROW) {
            const QString stored
                = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*version, 0)));
            sqlite3_reset(*version);
            if (stored != m_schema.version())
                return Error { QStringLiteral("the store has schema version %1, this program uses %2")
                                   .arg(stored, m_schema.version()) };
        } else {
            sqlite3_reset(*version);
        }
    }

    QList<const EntityDescription*> missing;
    for (const EntityDescription* entity : m_schema.entities()) {
        auto columns = existingColumns(*m_db, tableName(*entity));
        if (!columns)
            return columns.error();
        if (columns->isEmpty())
            missing.append(entity);
        else if (*columns != expectedColumns(*entity))
            return Error { QStringLiteral(
                "the stored table of %1 has another layout than this program's model")
                               .arg(entity->name()) };
    }

    if (auto wal = m_db->execute(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;")); !wal)
        return wal;
    if (auto begun = m_db->execute(QStringLiteral("BEGIN IMMEDIATE")); !begun)
        return begun;
    QString sql
        = QStringLiteral("CREATE TABLE IF NOT EXISTS _veyrune_meta (key TEXT PRIMARY KEY, value TEXT);"
                         "INSERT OR REPLACE INTO _veyrune_meta VALUES ('schemaVersion', '%1');")
              .arg(m_schema.version());
    for (const EntityDescription* entity : missing)
        sql += createTable(*entity);
    if (auto created = m_db->execute(sql); !created) {
        (void)m_db->execute(QStringLiteral("ROLLBACK"));
        return created;
    }
    return m_db->execute(QStringLiteral("COMMIT"));
}
