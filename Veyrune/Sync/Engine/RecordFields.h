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
#include <vector>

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

// Where one column of a record lands on a model: a property's position, or
// one of the two marks.
struct ColumnSlot
{
    static constexpr int Skipped = -1;
    // No attribute of that name: written by name, as setValueForKey() does.
    static constexpr int ByName = -2;
    const char* column;
    int index;
};
// The slots of a record's columns in the order its visit() names them.
using ColumnPlan = std::vector<ColumnSlot>;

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
    // Two sets that rename alike share the plans kept by ColumnNames; told
    // apart by what they hold, not where, since one made for a single write
    // may be dropped and another made in its place.
    friend bool operator==(const Renames& a, const Renames& b) { return a.m_byName == b.m_byName; }

private:
    QHash<QString, QString> m_byName;
    mutable QHash<const char*, std::optional<QString>> m_byAddress;
};

// A set of column names ("start_date", …).
class ColumnNames
{
public:
    ColumnNames() = default;
    ColumnNames(std::initializer_list<const char*> names);
    explicit ColumnNames(QSet<QString> names);

    bool contains(const char* column) const;

    // The plan of writing these columns of a record (`record` tells the
    // record types apart) into a model of `entity`, made once and kept: a
    // sync writes every column of tens of thousands of rows. Null until added.
    const ColumnPlan* plan(const void* record, const EntityDescription& entity, const Renames& renames) const;
    const ColumnPlan& addPlan(
        const void* record, const EntityDescription& entity, const Renames& renames, ColumnPlan plan) const;

private:
    struct KeptPlan
    {
        const void* record;
        const EntityDescription* entity;
        Renames renames;
        ColumnPlan plan;
    };
    QSet<QString> m_names;
    mutable QHash<const char*, bool> m_byAddress;
    // One or two per set: a list is the quickest to search.
    mutable std::vector<KeptPlan> m_plans;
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

// "start_date" -> "startDate"; "id" -> "localId"; renames win over both.
QString propertyName(const char* column, const Renames& renames = {});

// The model's value for a column, and its write, as valueForKey() and
// setValueForKey() with propertyName(); the property's position is looked up
// once per model and column instead of by name for every row.
QVariant readColumn(const PersistentModel& model, const char* column, const Renames& renames);
void writeColumn(PersistentModel& model, const char* column, const Renames& renames, const QVariant& value);
// The slot of `column` on a model of `entity` when `columns` are written.
ColumnSlot slotOf(
    const EntityDescription& entity, const char* column, const Renames& renames, const ColumnNames& columns);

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
// optional empties the property. A value of the property's stored type is
// written as it is; any other is coerced from its QVariant.
class ModelWriter
{
public:
    ModelWriter(
        PersistentModel& model, const Renames& renames, const ColumnNames& columns, const ColumnPlan& plan)
        : m_model(model)
        , m_renames(renames)
        , m_columns(columns)
        , m_plan(plan)
    { }

    template <typename T>
    void operator()(const char* column, const T& field)
    {
        const std::size_t at = m_next++;
        const int index = at < m_plan.size() && m_plan[at].column == column
            ? m_plan[at].index
            : slotOf(m_model.entity(), column, m_renames, m_columns).index;
        if (index == ColumnSlot::Skipped)
            return;
        if (index == ColumnSlot::ByName)
            return writeColumn(m_model, column, m_renames, toVariant(field));
        write(index, field);
    }

private:
    template <typename T>
    void write(int index, const T& field)
    {
        using Value = WithoutOptional<T>;
        if constexpr (isStoredType<Value>) {
            if (storesAsGiven<Value>(m_model.entity().property(index).type))
                return m_model.set(index, field);
        }
        m_model.setValue(index, toVariant(field));
    }

    PersistentModel& m_model;
    const Renames& m_renames;
    const ColumnNames& m_columns;
    const ColumnPlan& m_plan;
    std::size_t m_next = 0;
};

// Finds where each column of a record lands, for the plan ModelWriter follows.
class ColumnPlanner
{
public:
    ColumnPlanner(const EntityDescription& entity, const Renames& renames, const ColumnNames& columns)
        : m_entity(entity)
        , m_renames(renames)
        , m_columns(columns)
    { }

    template <typename T>
    void operator()(const char* column, const T&)
    {
        plan.push_back(slotOf(m_entity, column, m_renames, m_columns));
    }

    ColumnPlan plan;

private:
    const EntityDescription& m_entity;
    const Renames& m_renames;
    const ColumnNames& m_columns;
};

// Tells one record type from another for the plans.
template <typename Record>
inline constexpr char recordTag = 0;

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
    const ColumnPlan* plan = columns.plan(&recordTag<Record>, model.entity(), renames);
    if (!plan) {
        ColumnPlanner planner(model.entity(), renames, columns);
        Record::visit(record, planner);
        plan = &columns.addPlan(&recordTag<Record>, model.entity(), renames, std::move(planner.plan));
    }
    ModelWriter writer(model, renames, columns, *plan);
    Record::visit(record, writer);
}

// The change time every synced model carries, for code that handles rows of any kind.
inline QDateTime updatedAtOf(const PersistentModel& model)
{
    return model.valueForKey(u"updatedAt").toDateTime();
}

} // namespace RecordFields
