#pragma once

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>

// Moves values between backend records and the local models by name: a record's
// column "start_date" meets the model's property "startDate", "id" meets
// "localId", and a few columns carry a different property name (given as
// renames). Upload rows and pull appliers are written once over these two
// visitors instead of field by field for every table.
namespace RecordFields {

// Columns are the records' string literals, whose addresses stay valid and
// distinct for the program's life; the two classes below answer by address
// once they have seen a column, because a sync asks for every column of tens
// of thousands of rows. Make them once (static) and keep them.

// A set of column names ("start_date", …).
class ColumnNames
{
public:
    ColumnNames() = default;
    ColumnNames(std::initializer_list<const char*> names);
    explicit ColumnNames(QSet<QString> names);

    bool contains(const char* column) const;

private:
    QSet<QString> m_names;
    mutable QHash<const char*, bool> m_byAddress;
};

// Every column of `Record` but those `apart`: what a pull copies as it is
// when only a few columns are read otherwise.
template <typename Record>
ColumnNames allColumnsBut(std::initializer_list<const char*> apart)
{
    const QStringList keys = RecordCoding::keys<Record>();
    QSet<QString> columns(keys.begin(), keys.end());
    for (const char* column : apart)
        columns.remove(QLatin1String(column));
    return ColumnNames(std::move(columns));
}

// Columns whose property has another name than the derived one
// ({ "description", "desc" }).
class Renames
{
public:
    Renames() = default;
    Renames(std::initializer_list<std::pair<const char*, const char*>> renames);

    bool isEmpty() const { return m_byName.isEmpty(); }
    // The property of a renamed column, or none.
    std::optional<QString> find(const char* column) const;

private:
    QHash<QString, QString> m_byName;
    mutable QHash<const char*, std::optional<QString>> m_byAddress;
};

// "start_date" -> "startDate"; "id" -> "localId"; renames win over both.
QString propertyName(const char* column, const Renames& renames = {});

// The model's value for a column, and its write, as valueForKey() and
// setValueForKey() with propertyName(); the property's position is looked up
// once per model and column instead of by name for every row.
QVariant readColumn(const PersistentModel& model, const char* column, const Renames& renames);
void writeColumn(PersistentModel& model, const char* column, const Renames& renames, const QVariant& value);

QVariant toVariant(const QUuid& value);
QVariant toVariant(const QString& value);
QVariant toVariant(qint64 value);
QVariant toVariant(double value);
QVariant toVariant(bool value);
QVariant toVariant(const QDateTime& value);
QVariant toVariant(const RecordCoding::StringMap& value);
template <typename T>
QVariant toVariant(const std::optional<T>& value)
{
    return value ? toVariant(*value) : QVariant();
}

void fromVariant(const QVariant& value, QUuid& field);
void fromVariant(const QVariant& value, QString& field);
void fromVariant(const QVariant& value, qint64& field);
void fromVariant(const QVariant& value, double& field);
void fromVariant(const QVariant& value, bool& field);
void fromVariant(const QVariant& value, QDateTime& field);
void fromVariant(const QVariant& value, RecordCoding::StringMap& field);
template <typename T>
void fromVariant(const QVariant& value, std::optional<T>& field)
{
    if (!value.isValid() || value.isNull()) {
        field.reset();
        return;
    }
    T inner {};
    fromVariant(value, inner);
    field = std::move(inner);
}

// Fills a record's fields from the model's properties of the same name. Columns
// in `skip` are left for the caller, who computes them.
class ModelReader
{
public:
    ModelReader(const PersistentModel& model, const Renames& renames, const ColumnNames& skip)
        : m_model(model)
        , m_renames(renames)
        , m_skip(skip)
    { }

    template <typename T>
    void operator()(const char* column, T& field)
    {
        if (m_skip.contains(column))
            return;
        fromVariant(readColumn(m_model, column, m_renames), field);
    }

private:
    const PersistentModel& m_model;
    const Renames& m_renames;
    const ColumnNames& m_skip;
};

// Writes the listed columns of a record into the model's properties; an empty
// optional empties the property.
class ModelWriter
{
public:
    ModelWriter(PersistentModel& model, const Renames& renames, const ColumnNames& columns)
        : m_model(model)
        , m_renames(renames)
        , m_columns(columns)
    { }

    template <typename T>
    void operator()(const char* column, const T& field)
    {
        if (!m_columns.contains(column))
            return;
        writeColumn(m_model, column, m_renames, toVariant(field));
    }

private:
    PersistentModel& m_model;
    const Renames& m_renames;
    const ColumnNames& m_columns;
};

template <typename Record>
Record readRecord(const PersistentModel& model, const Renames& renames = {}, const ColumnNames& skip = {})
{
    Record record {};
    ModelReader reader(model, renames, skip);
    Record::visit(record, reader);
    return record;
}

template <typename Record>
void writeColumns(
    const Record& record, PersistentModel& model, const ColumnNames& columns, const Renames& renames = {})
{
    ModelWriter writer(model, renames, columns);
    Record::visit(record, writer);
}

// The change time every synced model carries, for code that handles rows of any kind.
inline QDateTime updatedAtOf(const PersistentModel& model)
{
    return model.valueForKey(u"updatedAt").toDateTime();
}

} // namespace RecordFields
