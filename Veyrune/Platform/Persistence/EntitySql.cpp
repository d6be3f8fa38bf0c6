#include "EntitySql.h"

#include "EntityDescription.h"
#include "ModelContainer.h"
#include "SqliteDatabase.h"

#include <algorithm>

namespace {

// Past a few dozen rows a longer statement saves next to nothing per row,
// while a run shorter than one batch goes in row by row.
constexpr int RowsPerInsert = 32;
constexpr int LinksPerInsert = 64;

int widthFor(int parametersPerRow, int most, int variableLimit)
{
    return std::min(most, variableLimit / parametersPerRow);
}

// `rows` groups of the marks: "(?,?,?),(?,?,?)…".
QString valueRows(const QStringList& marks, int rows)
{
    const QString group = u'(' + marks.join(u',') + u')';
    QStringList groups;
    for (int r = 0; r < rows; ++r)
        groups.append(group);
    return groups.join(u',');
}

// `rows` groups of `columns` parameters.
QString valueRows(int columns, int rows)
{
    return valueRows(QStringList(columns, QStringLiteral("?")), rows);
}

} // namespace

QString EntitySql::collationMark()
{
    return QString::fromLatin1(SqliteDatabase::CollationKeyFunction) + QStringLiteral("(?)");
}

EntitySql EntitySql::of(const EntityDescription& entity, int variableLimit)
{
    EntitySql sql;
    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        if (!entry.isRelationship()) {
            sql.columnNames.append(SqliteDatabase::quoted(entry.name));
            sql.columnIndexes.append(i);
        } else if (entry.type == ValueType::ToOne) {
            sql.toOne.append(i);
        }
        if (entry.isCollated())
            sql.collated.append(i);
    }
    sql.table = SqliteDatabase::quoted(ModelContainer::tableName(entity));
    sql.selectColumns = QStringLiteral("_pk, ") + sql.columnNames.join(u',');

    QStringList marks;
    QStringList assignments;
    for (const QString& name : std::as_const(sql.columnNames)) {
        marks.append(QStringLiteral("?"));
        assignments.append(name + QStringLiteral(" = ?"));
    }
    QStringList inserted = sql.columnNames;
    for (int index : std::as_const(sql.collated)) {
        const QString column = SqliteDatabase::quoted(entity.property(index).collationColumn());
        const QString key = collationMark();
        inserted.append(column);
        marks.append(key);
        assignments.append(column + QStringLiteral(" = ") + key);
    }
    for (int index : std::as_const(sql.toOne)) {
        inserted.append(SqliteDatabase::quoted(entity.property(index).name));
        marks.append(QStringLiteral("?"));
    }
    const int unique = entity.uniqueIndex();
    const QString uniqueColumn
        = unique >= 0 ? SqliteDatabase::quoted(entity.property(unique).name) : QString();
    // No RETURNING: it costs a temporary table per statement, and the new
    // row's key is the connection's last inserted row id.
    const QString onConflict
        = unique >= 0 ? QStringLiteral(" ON CONFLICT(%1) DO NOTHING").arg(uniqueColumn) : QString();
    sql.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
                     .arg(sql.table, inserted.join(u','), marks.join(u','), onConflict);
    const int rowParameters = int(inserted.size()) + 1;
    const QStringList rowMarks = QStringList(QStringLiteral("?")) + marks;
    sql.insertWidth = widthFor(rowParameters, RowsPerInsert, variableLimit);
    // OR FAIL: a batch that fails fails its whole flush, which takes back the
    // rows before it. Undoing them per statement instead (ABORT) makes SQLite
    // copy every page a batch touches into a statement journal on disk: a
    // write system call per page, more time than the batches saved.
    if (sql.insertWidth > 1)
        sql.insertRows
            = QStringLiteral("INSERT OR FAIL INTO %1 (_pk,%2) VALUES %3%4")
                  .arg(sql.table, inserted.join(u','), valueRows(rowMarks, sql.insertWidth), onConflict);
    sql.largestKey = QStringLiteral("SELECT max(_pk) FROM %1").arg(sql.table);
    sql.keysBetween = QStringLiteral("SELECT _pk FROM %1 WHERE _pk BETWEEN ? AND ?").arg(sql.table);
    sql.linkWidth = widthFor(3, LinksPerInsert, variableLimit);
    sql.update = QStringLiteral("UPDATE %1 SET %2 WHERE _pk = ?").arg(sql.table, assignments.join(u','));
    sql.selectByKey = QStringLiteral("SELECT %1 FROM %2 WHERE _pk = ?").arg(sql.selectColumns, sql.table);
    if (unique >= 0)
        sql.uniqueLookup = QStringLiteral("SELECT _pk FROM %1 WHERE %2 = ?").arg(sql.table, uniqueColumn);
    sql.deleteByKey = QStringLiteral("DELETE FROM %1 WHERE _pk = ?").arg(sql.table);
    sql.insertContext = QStringLiteral("insert into ") + entity.name();
    for (int i = 0; i < entity.propertyCount(); ++i) {
        const PropertyEntry& entry = entity.property(i);
        QString update;
        QString clear;
        QString insertLink;
        QString insertLinks;
        if (entry.type == ValueType::ToOne) {
            update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE _pk = ?")
                         .arg(sql.table, SqliteDatabase::quoted(entry.name));
        } else if (entry.type == ValueType::ToMany) {
            const QString link = SqliteDatabase::quoted(ModelContainer::linkTableName(entity, i));
            clear = QStringLiteral("DELETE FROM %1 WHERE owner = ?").arg(link);
            insertLink
                = QStringLiteral("INSERT INTO %1 (owner, target, position) VALUES (?, ?, ?)").arg(link);
            if (sql.linkWidth > 1)
                insertLinks = QStringLiteral("INSERT OR FAIL INTO %1 (owner, target, position) VALUES %2")
                                  .arg(link, valueRows(3, sql.linkWidth));
        }
        sql.relationUpdate.append(update);
        sql.linkClear.append(clear);
        sql.linkInsert.append(insertLink);
        sql.linkInsertRows.append(insertLinks);
    }
    return sql;
}
