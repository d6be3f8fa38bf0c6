#include "StoreReader.h"

#include "EntityDescription.h"
#include "ModelContainer.h"
#include "PendingWrites.h"
#include "SqliteDatabase.h"
#include "StoredValue.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace {

QString tableOf(const EntityDescription& entity)
{
    return SqliteDatabase::quoted(ModelContainer::tableName(entity));
}

// The WHERE of `predicate`, its values to bind added to `values`, once the unsaved changes
// are in the store for the statement to see.
Result<QString> whereSeeingChanges(PendingWrites& pending, const EntityDescription& entity,
    const Predicate& predicate, QList<Predicate::Bound>& values)
{
    if (auto flushed = pending.flush(); !flushed)
        return flushed.error();
    return predicate.toSql(entity, values);
}

// Steps `statement` through its rows, handing each on as the statement stands on it.
Result<void> eachRow(SqliteDatabase& db, sqlite3_stmt* statement, const QString& context,
    const std::function<void(sqlite3_stmt*)>& row)
{
    for (;;) {
        auto stepped = db.step(statement, context);
        if (!stepped)
            return stepped.error();
        if (!*stepped)
            return {};
        row(statement);
    }
}

// The quoted columns of `properties` (attributes, not relationships) and their types.
struct Attributes
{
    QStringList columns;
    QList<ValueType> types;
};

Result<Attributes> attributesOf(const EntityDescription& entity, const QStringList& properties)
{
    Attributes read;
    for (const QString& name : properties) {
        const int index = entity.indexOf(name);
        if (index < 0 || entity.property(index).isRelationship())
            return Error { QStringLiteral("%1 has no attribute \"%2\" to read").arg(entity.name(), name) };
        read.columns.append(SqliteDatabase::quoted(name));
        read.types.append(entity.property(index).type);
    }
    return read;
}

// The bucket `width` wide from `origin` that a number column falls in, rounded down before
// the origin as after it.
QString bucketOf(const QString& column, qint64 origin, qint64 width)
{
    const QString offset = QStringLiteral("(%1 - %2)").arg(column, QString::number(origin));
    return QStringLiteral("((%1 - ((%1 %3 %2) + %2) %3 %2) / %2)")
        .arg(offset, QString::number(width), QStringLiteral("%"));
}

} // namespace

StoreReader::StoreReader(SqliteDatabase& db, PendingWrites& pending)
    : m_db(db)
    , m_pending(pending)
{ }

Result<void> StoreReader::readValues(const EntityDescription& entity, const Predicate& predicate,
    const QStringList& properties, const std::function<void(const QVariantList&)>& row)
{
    return readValues(entity, predicate, properties, {}, std::nullopt, 0, row);
}

Result<void> StoreReader::readValues(const EntityDescription& entity, const Predicate& predicate,
    const QStringList& properties, const QList<SortDescriptor>& sortBy, std::optional<int> limit, int offset,
    const std::function<void(const QVariantList&)>& row)
{
    return readValues(entity, predicate, properties, sortBy, limit, offset, Ties::asStored, row);
}

Result<void> StoreReader::readValues(const EntityDescription& entity, const Predicate& predicate,
    const QStringList& properties, const QList<SortDescriptor>& sortBy, std::optional<int> limit, int offset,
    Ties ties, const std::function<void(const QVariantList&)>& row)
{
    QVariantList read;
    return readRows(entity, predicate, properties, sortBy, limit, offset, ties,
        [&](sqlite3_stmt* statement, const QList<ValueType>& types) {
            read.resize(types.size());
            for (int c = 0; c < types.size(); ++c)
                read[c] = StoredValue::read(statement, c, types[c]);
            row(read);
        });
}

Result<void> StoreReader::readNumbers(const EntityDescription& entity, const Predicate& predicate,
    const QStringList& properties, const QList<SortDescriptor>& sortBy, std::optional<int> limit, int offset,
    Ties ties, const std::function<void(const std::vector<std::optional<qint64>>&)>& row)
{
    for (const QString& name : properties) {
        const int index = entity.indexOf(name);
        const ValueType type = index < 0 ? ValueType::String : entity.property(index).type;
        if (type != ValueType::Int && type != ValueType::Int64 && type != ValueType::Bool
            && type != ValueType::Date)
            return Error {
                QStringLiteral("%1 has no number or date \"%2\" to read").arg(entity.name(), name)
            };
    }
    std::vector<std::optional<qint64>> read(std::size_t(properties.size()));
    return readRows(entity, predicate, properties, sortBy, limit, offset, ties,
        [&](sqlite3_stmt* statement, const QList<ValueType>&) {
            for (int c = 0; c < int(read.size()); ++c) {
                read[std::size_t(c)] = sqlite3_column_type(statement, c) == SQLITE_NULL
                    ? std::nullopt
                    : std::optional<qint64>(sqlite3_column_int64(statement, c));
            }
            row(read);
        });
}

Result<void> StoreReader::readRows(const EntityDescription& entity, const Predicate& predicate,
    const QStringList& properties, const QList<SortDescriptor>& sortBy, std::optional<int> limit, int offset,
    Ties ties, const std::function<void(sqlite3_stmt*, const QList<ValueType>&)>& row)
{
    const auto read = attributesOf(entity, properties);
    if (!read)
        return read.error();
    const auto& [columns, types] = *read;
    QList<Predicate::Bound> values;
    auto where = whereSeeingChanges(m_pending, entity, predicate, values);
    if (!where)
        return where.error();
    // Unordered reads keep no order at all, so that SQLite need not sort a table it reads whole.
    QString tail;
    if (!sortBy.isEmpty() || limit || offset > 0) {
        const auto order = orderClause(entity, sortBy, ties);
        if (!order)
            return order.error();
        tail = QStringLiteral(" ORDER BY %1 LIMIT %2 OFFSET %3")
                   .arg(*order, QString::number(limit.value_or(-1)), QString::number(offset));
    }
    auto statement = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                                      .arg(columns.join(u','), tableOf(entity), *where, tail));
    if (!statement)
        return statement.error();
    if (auto bound = bindQuery(m_db, *statement, entity, values); !bound)
        return bound.error();
    return eachRow(m_db, *statement, QStringLiteral("values of ") + entity.name(),
        [&](sqlite3_stmt* at) { row(at, types); });
}

Result<void> StoreReader::readBucketFirsts(const EntityDescription& entity, const Predicate& predicate,
    const Buckets& buckets,
    const std::function<void(qint64 bucket, qint64 count, const QVariantList& first)>& row)
{
    if (buckets.width <= 0 || buckets.firsts <= 0)
        return Error { QStringLiteral("%1: buckets need a width and a first row").arg(entity.name()) };
    QStringList numbers { buckets.key };
    if (!buckets.end.isEmpty())
        numbers.append(buckets.end);
    for (const QString& key : std::as_const(numbers)) {
        const int index = entity.indexOf(key);
        const ValueType type = index < 0 ? ValueType::String : entity.property(index).type;
        if (type != ValueType::Int && type != ValueType::Int64 && type != ValueType::Date)
            return Error {
                QStringLiteral("%1 has no number or date \"%2\" to bucket by").arg(entity.name(), key)
            };
    }
    const auto attributes = attributesOf(entity, buckets.properties);
    if (!attributes)
        return attributes.error();
    const auto& [columns, types] = *attributes;
    const auto order = orderClause(entity, buckets.firstBy);
    if (!order)
        return order.error();
    // The rows' own columns the order and the read need, besides their buckets.
    QStringList carried { QStringLiteral("_pk") };
    for (const SortDescriptor& sort : buckets.firstBy)
        carried.append(SqliteDatabase::quoted(sort.key));
    for (const QString& column : std::as_const(columns))
        if (!carried.contains(column))
            carried.append(column);
    QList<Predicate::Bound> values;
    auto where = whereSeeingChanges(m_pending, entity, predicate, values);
    if (!where)
        return where.error();
    const QString end = buckets.end.isEmpty()
        ? QStringLiteral("NULL")
        : bucketOf(SqliteDatabase::quoted(buckets.end), buckets.endOrigin, buckets.width);
    const QString read = columns.isEmpty() ? QString() : u',' + columns.join(u',');
    auto statement = m_db.prepare(
        QStringLiteral("WITH picked AS (SELECT %1, %2 AS _bucket, %3 AS _end FROM %4 WHERE %5) "
                       "SELECT _bucket, _count, _rank%6 FROM (SELECT _bucket, COUNT(*) OVER (PARTITION BY "
                       "_bucket) AS _count, "
                       "ROW_NUMBER() OVER (PARTITION BY _bucket ORDER BY %7) AS _rank%6 FROM picked "
                       "WHERE _end IS NULL OR _end <= _bucket) WHERE _rank <= %8 "
                       "UNION ALL SELECT _bucket, 0, 0%6 FROM picked WHERE _end > _bucket ORDER BY 1, 3")
            .arg(carried.join(u','),
                bucketOf(SqliteDatabase::quoted(buckets.key), buckets.origin, buckets.width), end,
                tableOf(entity), *where, read, *order)
            .arg(buckets.firsts));
    if (!statement)
        return statement.error();
    if (auto bound = bindQuery(m_db, *statement, entity, values); !bound)
        return bound.error();
    QVariantList first(types.size());
    return eachRow(m_db, *statement, QStringLiteral("buckets of ") + entity.name(), [&](sqlite3_stmt* at) {
        for (int c = 0; c < types.size(); ++c)
            first[c] = StoredValue::read(at, c + 3, types[c]);
        row(sqlite3_column_int64(at, 0), sqlite3_column_int64(at, 1), first);
    });
}

Result<int> StoreReader::count(const EntityDescription& entity, const Predicate& predicate)
{
    return count(entity, predicate, false);
}

Result<int> StoreReader::keptCount(const EntityDescription& entity, const Predicate& predicate)
{
    return count(entity, predicate, true);
}

Result<void> StoreReader::keepCounts()
{
    if (m_pending.inTransaction())
        return {};
    return keepCountsInTransaction();
}

Result<void> StoreReader::keepCountsInTransaction()
{
    return m_keptCounts.write(m_db);
}

Result<int> StoreReader::count(const EntityDescription& entity, const Predicate& predicate, bool kept)
{
    QList<Predicate::Bound> values;
    auto where = whereSeeingChanges(m_pending, entity, predicate, values);
    if (!where)
        return where.error();
    auto statement
        = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tableOf(entity), *where));
    if (!statement)
        return statement.error();
    if (auto bound = bindQuery(m_db, *statement, entity, values); !bound)
        return bound.error();
    // Unsaved changes flushed into the open transaction may yet be taken back, and a
    // count of them with them.
    const QString table = ModelContainer::tableName(entity);
    std::optional<QString> key;
    KeptCounts::Found found;
    // A count kept by its table's generation cannot follow another table's rows.
    if (kept && !m_pending.inTransaction() && sqlite3_get_autocommit(m_db.handle())
        && !predicate.readsOtherTables()) {
        const bool boundReal
            = std::any_of(values.cbegin(), values.cend(), [&entity](const Predicate::Bound& b) {
                  return b.value.typeId() == QMetaType::Double
                      || (b.propertyIndex >= 0 && entity.property(b.propertyIndex).type == ValueType::Double);
              });
        key = KeptCounts::keyOf(*statement, boundReal);
        if (key)
            found = m_keptCounts.find(m_db, table, *key);
        if (found.count)
            return *found.count;
    }
    auto count = kept ? countCheaply(entity, predicate, *statement)
                      : m_db.integer(*statement, QStringLiteral("count of ") + entity.name());
    if (!count)
        return count.error();
    if (key && found.generation)
        m_keptCounts.note(*key, table, *found.generation, int(*count));
    return int(*count);
}

// A long list that leaves out few rows of its table is counted as the table's rows
// (SQLite counts those from an index's pages, not its rows) less the rows it leaves out,
// each term of them found through an index of its own: the cost follows the rows left
// out, not the table. Which way is cheaper is not known before, so the plain count runs
// first for a little while (a short list ends there), then the rows left out for a
// fraction of what the plain count would walk, and only then the plain count to its end.
Result<qint64> StoreReader::countCheaply(
    const EntityDescription& entity, const Predicate& predicate, sqlite3_stmt* counting)
{
    // A plain count takes about ten steps a row it walks.
    constexpr qint64 StepsPerStoredRow = 2;
    const QString context = QStringLiteral("count of ") + entity.name();
    if (m_plainCountSteps > 0) {
        auto quick = m_db.integerWithin(counting, m_plainCountSteps, context);
        if (!quick)
            return quick.error();
        if (*quick)
            return **quick;
    }
    if (const std::optional<QList<Predicate>> leftOut = predicate.complementTerms()) {
        if (const std::optional<qint64> stored = countOfAny(entity, { Predicate::all() }, -1)) {
            const qint64 steps = m_plainCountSteps > 0
                ? std::min<qint64>(std::max<qint64>(*stored * StepsPerStoredRow, m_plainCountSteps),
                    std::numeric_limits<int>::max())
                : -1;
            if (const std::optional<qint64> excluded = countOfAny(entity, *leftOut, int(steps)))
                return *stored - *excluded;
        }
    }
    return m_db.integer(counting, context);
}

// A failed statement here (one that binds more values than SQLite takes, say) leaves the
// count to the plain way, which reports a failure of the store itself.
std::optional<qint64> StoreReader::countOfAny(
    const EntityDescription& entity, const QList<Predicate>& terms, int steps)
{
    if (terms.isEmpty())
        return 0;
    const QString table = tableOf(entity);
    QList<Predicate::Bound> values;
    QStringList selects;
    for (const Predicate& term : terms) {
        auto where = term.toSql(entity, values);
        if (!where)
            return std::nullopt;
        selects.append(QStringLiteral("SELECT _pk FROM %1 WHERE %2").arg(table, *where));
    }
    // Each term of a union is planned on its own, so each finds its index; SQLite plans
    // one WHERE of them all as a walk of the table when it knows nothing of their sizes.
    const QString sql = terms.size() == 1 && terms.front().op() == Predicate::Op::True
        ? QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)
        : QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(selects.join(QStringLiteral(" UNION ")));
    auto statement = m_db.prepare(sql);
    if (!statement || !bindQuery(m_db, *statement, entity, values))
        return std::nullopt;
    const QString context = QStringLiteral("rows left out of ") + entity.name();
    if (steps < 0) {
        auto counted = m_db.integer(*statement, context);
        return counted ? std::optional<qint64>(*counted) : std::nullopt;
    }
    auto counted = m_db.integerWithin(*statement, steps, context);
    return counted ? *counted : std::nullopt;
}

Result<void> StoreReader::bindQuery(SqliteDatabase& db, sqlite3_stmt* statement,
    const EntityDescription& entity, const QList<Predicate::Bound>& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const Predicate::Bound& bound = values[i];
        int rc;
        if (bound.propertyIndex < 0) {
            rc = sqlite3_bind_int64(statement, i + 1, bound.value.toLongLong());
        } else {
            const ValueType type = (bound.entity ? *bound.entity : entity).property(bound.propertyIndex).type;
            QVariant value = bound.value;
            if (type == ValueType::ToOne) {
                rc = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
            } else {
                // A "contains" pattern is text whatever the column holds.
                const bool pattern = value.typeId() == QMetaType::QString && type == ValueType::String;
                rc = StoredValue::bind(
                    statement, i + 1, type, pattern ? value : StoredValue::coerce(type, value));
            }
        }
        if (rc != SQLITE_OK)
            return db.lastError(QStringLiteral("bind"));
    }
    return {};
}

Result<QString> StoreReader::orderClause(
    const EntityDescription& entity, const QList<SortDescriptor>& sortBy, Ties ties)
{
    QStringList order;
    for (const SortDescriptor& sort : sortBy) {
        const int index = entity.indexOf(sort.key);
        if (index < 0 || entity.property(index).type == ValueType::ToMany)
            return Error {
                QStringLiteral("%1 has no property \"%2\" to sort by").arg(entity.name(), sort.key)
            };
        if (sort.collated && !entity.property(index).isCollated())
            return Error {
                QStringLiteral("%1 keeps no collation of \"%2\" to sort by").arg(entity.name(), sort.key)
            };
        const PropertyEntry& entry = entity.property(index);
        order.append(SqliteDatabase::quoted(sort.collated ? entry.collationColumn() : sort.key)
            + (sort.order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    }
    if (ties == Ties::asStored || order.isEmpty())
        order.append(QStringLiteral("_pk"));
    return order.join(u',');
}
