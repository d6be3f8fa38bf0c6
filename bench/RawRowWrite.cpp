#include "RawRowWrite.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Persistence/EntityDescription.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"
#include "Veyrune/Platform/Persistence/StoredValue.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace {

// The columns a row of the entity stores itself; links live in their own tables.
bool storedInRow(const PropertyEntry& entry)
{
    return entry.type != ValueType::ToMany && entry.type != ValueType::ToOne;
}

// The JSON value as the property's type holds it.
QVariant valueOf(const QJsonValue& value, ValueType type)
{
    if (value.isNull() || value.isUndefined())
        return {};
    switch (type) {
    case ValueType::UUID:
        return QUuid::fromString(value.toString());
    case ValueType::Date:
        return Iso8601::parse(value.toString()).value_or(QDateTime());
    case ValueType::Int:
    case ValueType::Int64:
        return value.toInteger();
    case ValueType::Double:
        return value.toDouble();
    case ValueType::Bool:
        return value.toBool();
    case ValueType::String:
    case ValueType::DateList:
    case ValueType::ToOne:
    case ValueType::ToMany:
        break;
    }
    return value.toString();
}

QString upsertOf(const EntityDescription& entity, const QStringList& properties)
{
    QStringList columns;
    QStringList updates;
    for (const QString& property : properties) {
        const QString column = SqliteDatabase::quoted(property);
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
    return sql;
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
    QStringList properties;
    for (const PropertyEntry& entry : entity.properties())
        if (storedInRow(entry))
            properties.append(entry.name);
    auto prepared = m_db.prepare(upsertOf(entity, properties));
    if (!prepared)
        qFatal("raw write: %s", qPrintable(prepared.error().message));
    m_statements.insert(&entity, *prepared);
    return *prepared;
}

sqlite3_stmt* RawRowWrite::statementFor(const JsonRows& table)
{
    if (sqlite3_stmt* known = m_jsonStatements.value(table.entity))
        return known;
    QStringList properties;
    for (const auto& [key, property] : table.columns)
        properties.append(property);
    auto prepared = m_db.prepare(upsertOf(*table.entity, properties));
    if (!prepared)
        qFatal("raw write: %s", qPrintable(prepared.error().message));
    m_jsonStatements.insert(table.entity, *prepared);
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

void RawRowWrite::write(const QList<JsonRows>& tables)
{
    check(m_db.execute(QStringLiteral("BEGIN")));
    for (const JsonRows& table : tables) {
        sqlite3_stmt* statement = statementFor(table);
        // Each key's place in the statement and its property's type, looked up once per key of a row.
        QHash<QString, std::pair<int, ValueType>> places;
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            places.insert(table.columns[i].first,
                { int(i) + 1, table.entity->property(table.entity->indexOf(table.columns[i].second)).type });
        for (const QJsonValue& row : table.rows) {
            sqlite3_clear_bindings(statement);
            const QJsonObject fields = row.toObject();
            for (auto field = fields.begin(); field != fields.end(); ++field)
                if (const auto place = places.constFind(field.key()); place != places.cend())
                    StoredValue::bind(statement, place->first, place->second, valueOf(*field, place->second));
            check(m_db.run(statement));
        }
    }
    check(m_db.execute(QStringLiteral("COMMIT")));
}

QList<std::pair<QString, QString>> RawRowWrite::columnsOf(
    const EntityDescription& entity, const QJsonObject& row)
{
    QList<std::pair<QString, QString>> columns;
    for (auto field = row.begin(); field != row.end(); ++field) {
        QString property;
        if (field.key() == u"id")
            property = QStringLiteral("localId");
        else if (field.key() == u"description")
            property = QStringLiteral("desc");
        else
            for (const QString& word : field.key().split(u'_'))
                property += property.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
        if (const int index = entity.indexOf(property); index >= 0 && storedInRow(entity.property(index)))
            columns.append({ field.key(), property });
    }
    return columns;
}

void RawRowWrite::copyValues(const PersistentModel& from, PersistentModel& to)
{
    const EntityDescription& entity = from.entity();
    for (int i = 0; i < entity.propertyCount(); ++i)
        if (storedInRow(entity.property(i)))
            to.setValue(i, from.value(i));
}
