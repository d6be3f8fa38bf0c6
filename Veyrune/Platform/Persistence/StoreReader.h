#pragma once

#include "KeptCounts.h"
#include "Predicate.h"
#include "ValueType.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

class EntityDescription;
class PendingWrites;
class SqliteDatabase;
struct sqlite3_stmt;

// The store's reads that make no objects: some attributes of many rows, and counts, for
// screens and lists that show values and need no object per row. It reads over the
// connection of a context and sees that context's unsaved changes, as its fetches do,
// by writing them into the open transaction first (see PendingWrites).
//
// A new read of values or a new count belongs here, beside these; what hands back
// objects belongs to the context. A file that reads values alone includes this header
// and reaches the context through none (the layering suite names those files).
class StoreReader
{
public:
    StoreReader(SqliteDatabase& db, PendingWrites& pending);
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    // Some attributes of every matching row, read from the store without an
    // object per row, in no set order: for a pass over every row of a kind that
    // a large store holds by the hundred thousand. Each row is handed to `row`
    // as it is read, so that nothing holds them all. Unsaved changes are seen,
    // as by a fetch.
    Result<void> readValues(const EntityDescription& entity, const Predicate& predicate,
        const QStringList& properties, const std::function<void(const QVariantList&)>& row);
    // The same in the order of `sortBy` (rows of equal keys in the order they were stored),
    // skipping `offset` rows and handing on at most `limit`: a window of a long list, read
    // without objects.
    Result<void> readValues(const EntityDescription& entity, const Predicate& predicate,
        const QStringList& properties, const QList<SortDescriptor>& sortBy, std::optional<int> limit,
        int offset, const std::function<void(const QVariantList&)>& row);
    // How rows of equal sort keys come in an ordered read.
    enum class Ties {
        // In the order they were stored.
        asStored,
        // In whatever order the store finds them, so that an index on the sort keys
        // alone serves the read without a sort: for a read of the sort keys alone,
        // where which of two equal rows comes first does not show.
        anyOrder,
    };
    Result<void> readValues(const EntityDescription& entity, const Predicate& predicate,
        const QStringList& properties, const QList<SortDescriptor>& sortBy, std::optional<int> limit,
        int offset, Ties ties, const std::function<void(const QVariantList&)>& row);
    // The same for integer, boolean and date attributes alone, as the store holds them (a
    // date as its milliseconds since the epoch), none for a null: no value object per
    // column, for a pass over many rows' sort keys.
    Result<void> readNumbers(const EntityDescription& entity, const Predicate& predicate,
        const QStringList& properties, const QList<SortDescriptor>& sortBy, std::optional<int> limit,
        int offset, Ties ties, const std::function<void(const std::vector<std::optional<qint64>>&)>& row);

    // How readBucketFirsts groups rows.
    struct Buckets
    {
        // The integer or date attribute (a date as its milliseconds since the epoch) that
        // puts a row in a bucket, `width` wide, counted from `origin`.
        QString key;
        qint64 origin = 0;
        qint64 width = 1;
        // A row whose `end` (when named, and not null) falls in a later bucket, counted
        // from `endOrigin`, is no bucket's: it is handed on alone.
        QString end;
        qint64 endOrigin = 0;
        // A bucket's first rows are the first in this order (rows of equal keys in the order
        // they were stored), at most `firsts` of them.
        QList<SortDescriptor> firstBy;
        int firsts = 1;
        QStringList properties;
    };
    // The first rows of each bucket of the matching rows, each with how many rows the bucket
    // holds, and each row over several buckets alone with a count of 0; in no set order but a
    // bucket's firsts in theirs. The store groups and counts, and hands on a few rows a bucket:
    // a year's days of items come as a few hundred rows, not one an item. Unsaved changes are
    // seen, as by a fetch.
    Result<void> readBucketFirsts(const EntityDescription& entity, const Predicate& predicate,
        const Buckets& buckets,
        const std::function<void(qint64 bucket, qint64 count, const QVariantList& first)>& row);

    // How many rows match, unsaved changes seen.
    Result<int> count(const EntityDescription& entity, const Predicate& predicate);
    // The same count for a list counted again at every start: kept in the store while its
    // table is unchanged, so that a long list's count is a lookup instead of a walk of its
    // rows. Counts taken here are written to the store by the next save or `keepCounts`.
    // A count it takes afresh walks the list's rows, or the table's less the rows the
    // list leaves out where those are few; see countCheaply.
    Result<int> keptCount(const EntityDescription& entity, const Predicate& predicate);
    // How long such a count walks the list's rows before it tries the rows left out;
    // 0 counts those at once, whatever they cost (tests: a small store's lists would
    // never get there).
    void setPlainCountSteps(int steps) { m_plainCountSteps = steps; }
    // Writes the counts taken since the last save, outside any transaction; at a clean close.
    Result<void> keepCounts();
    // Writes them in the transaction open now: a save's, just before it commits.
    Result<void> keepCountsInTransaction();

    // The ORDER BY terms of a read: the descriptors, then (unless `ties` leaves them in
    // any order) the order the rows were stored in. A fetch of objects orders the same way.
    static Result<QString> orderClause(
        const EntityDescription& entity, const QList<SortDescriptor>& sortBy, Ties ties = Ties::asStored);
    // Binds the values a predicate's SQL names, in its order.
    static Result<void> bindQuery(SqliteDatabase& db, sqlite3_stmt* statement,
        const EntityDescription& entity, const QList<Predicate::Bound>& values);

private:
    // The rows of an ordered or unordered read of `properties`, each handed on as the
    // statement stands on it, with the properties' types.
    Result<void> readRows(const EntityDescription& entity, const Predicate& predicate,
        const QStringList& properties, const QList<SortDescriptor>& sortBy, std::optional<int> limit,
        int offset, Ties ties, const std::function<void(sqlite3_stmt*, const QList<ValueType>&)>& row);
    Result<int> count(const EntityDescription& entity, const Predicate& predicate, bool kept);
    // What `counting` (the plain count of `predicate`) gives, taken the cheaper way.
    Result<qint64> countCheaply(
        const EntityDescription& entity, const Predicate& predicate, sqlite3_stmt* counting);
    // How many rows any of `terms` holds, or none when that takes more than about `steps`
    // (a negative number: however many it takes).
    std::optional<qint64> countOfAny(
        const EntityDescription& entity, const QList<Predicate>& terms, int steps);

    SqliteDatabase& m_db;
    PendingWrites& m_pending;
    KeptCounts m_keptCounts;
    int m_plainCountSteps = 100'000;
};
