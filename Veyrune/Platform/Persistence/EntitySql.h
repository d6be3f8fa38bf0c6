#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class EntityDescription;

// The SQL of one model's table, built once per context: the attribute columns
// in list order with their property positions, the to-one columns that an
// INSERT fills in, and the statements the context runs on single rows.
struct EntitySql
{
    QStringList columnNames; // quoted, attributes only
    QList<int> columnIndexes;
    QList<int> toOne;
    // The collated texts (see PropertyEntry::collatedNewestFirst): each row written binds
    // the text again after the attributes, for its key column.
    QList<int> collated;
    QString table;
    QString selectColumns; // "_pk" and the attribute columns
    QString insert;
    QString update;
    QString selectByKey;
    QString uniqueLookup; // empty when the model has no unique attribute
    QString deleteByKey;
    QString insertContext; // "insert into <model>", for error messages
    // Per relationship property (by its position; empty for attributes): a
    // to-one's column update, a to-many's link clear and link insert.
    QStringList relationUpdate;
    QStringList linkClear;
    QStringList linkInsert;

    // The same INSERTs for many rows at once, with the keys given: a save of
    // thousands of new rows pays SQLite's cost of running a statement once per
    // batch instead of once per row. A width of 0 or 1: one row at a time.
    int insertWidth = 0;
    QString insertRows; // "_pk", the attribute columns and the to-one columns, per row
    QString largestKey;
    QString keysBetween; // the keys of the table from the first to the second parameter
    int linkWidth = 0;
    QStringList linkInsertRows; // per to-many property, like linkInsert

    // The value a collated text's key column is written with: the key of the text bound there.
    static QString collationMark();

    // `variableLimit`: the most parameters one statement may have.
    static EntitySql of(const EntityDescription& entity, int variableLimit);
};
