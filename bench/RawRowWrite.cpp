#include "RawRowWrite.h"

#include "Veyrune/Platform/Persistence/EntityDescription.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"
#include "Veyrune/Platform/Persistence/StoredValue.h"

#include <sqlite3.h>

namespace {

// The columns a row of the entity stores itself; links live in their own tables.
bool storedInRow(const PropertyEntry& entry)
{
    return entry.type != ValueType::ToMany && entry.type != ValueType::ToOne;
}

void check(const Result<void>& done)
{
    if (!done)
        qFatal("raw write: %s", qPrintable(done.error().message));
}

} // namespace

RawRowWrite::RawRowWrite(const QString& storePath)
{
    check(m_db.open(storePath));
    // As the store's own connection writes.
    check(m_db.execute(QStringLiteral("PRAGMA synchronous=NORMAL")));
    check(m_db.execute(QStringLiteral("PRAGMA cache_size=-65536")));
}

sqlite3_stmt* RawRowWrite::statementFor(const EntityDescription& entity)
{
    if (sqlite3_stmt* known = m_statements.value(&entity))
        return known;
    QStringList columns;
    QStringList updates;
    for (const PropertyEntry& entry : entity.properties()) {
        if (!storedInRow(entry))
            continue;
        const QString column = SqliteDatabase::quoted(entry.name);
        columns.append(column);
        updates.append(column + QStringLiteral("=excluded.") + column);
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(SqliteDatabase::quoted(ModelContainer::tableName(entity)), columns.join(u','),
                          QStringList(columns.size(), QStringLiteral("?")).join(u','));
    if (entity.uniqueIndex() >= 0)
        sql += QStringLiteral(" ON CONFLICT(%1) DO UPDATE SET %2")
                   .arg(SqliteDatabase::quoted(entity.property(entity.uniqueIndex()).name),
                       updates.join(u','));
    auto prepared = m_db.prepare(sql);
    if (!prepared)
        qFatal("raw write: %s", qPrintable(prepared.error().message));
    m_statements.insert(&entity, *prepared);
    return *prepared;
}

void RawRowWrite::write(const QList<const PersistentModel*>& models)
{
    check(m_db.execute(QStringLiteral("BEGIN")));
    for (const PersistentModel* model : models) {
        const EntityDescription& entity = model->entity();
        sqlite3_stmt* statement = statementFor(entity);
        int position = 0;
        for (int i = 0; i < entity.propertyCount(); ++i)
            if (const PropertyEntry& entry = entity.property(i); storedInRow(entry))
                StoredValue::bind(statement, ++position, entry.type, model->value(i));
        check(m_db.run(statement));
    }
    check(m_db.execute(QStringLiteral("COMMIT")));
}

void RawRowWrite::copyValues(const PersistentModel& from, PersistentModel& to)
{
    const EntityDescription& entity = from.entity();
    for (int i = 0; i < entity.propertyCount(); ++i)
        if (storedInRow(entity.property(i)))
            to.setValue(i, from.value(i));
}
