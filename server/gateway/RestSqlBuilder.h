#pragma once

#include "Catalogue.h"
#include "RestQuery.h"
#include "SqlParams.h"

#include <QByteArray>

#include <optional>
#include <vector>

enum class Conflict { Fail, Merge, Ignore };

// What a built statement hands back: the rows in the select's shape (the
// reply writer turns them into JSON), or nothing.
enum class Returning { Rows, Nothing };

// Turns a parsed request into one SQL statement on one catalogue table. The
// text holds only quoted catalogue names and $n placeholders; every value
// the request carried is a bound parameter. A name the catalogue does not
// know throws ApiError. Embedded resources are read through the foreign keys
// of `catalogue`, as the caller, so row security decides what they show.
// A read that embeds lists is bounded: each list holds its first
// EmbeddedListRows rows and the read answers at most RowsWithLists rows, so
// one reply cannot make the database build millions of embedded rows.
class RestSqlBuilder
{
public:
    static constexpr qint64 EmbeddedListRows = 100;
    static constexpr qint64 RowsWithLists = 1000;

    // With `replyBytes`, every statement that returns rows is refused by the
    // database (SQLSTATE ReplyRefused) once its rows pass that many bytes of
    // text, before the row that passes them is sent; the count leaves out
    // the JSON's escapes and the text of fixed-size values (numbers, times,
    // ids), so it never refuses a reply within the bound.
    RestSqlBuilder(const Catalogue::Snapshot& catalogue, const CatalogueTable& table, const RestQuery& query,
        std::optional<qint64> replyBytes = std::nullopt);

    static constexpr auto ReplyRefused = "VR540";

    QString read(SqlParams& params) const;
    QString insert(const QStringList& columns, int rowCount, Conflict conflict, Returning returning,
        const QByteArray& payload, SqlParams& params) const;
    QString update(
        const QStringList& columns, Returning returning, const QByteArray& payload, SqlParams& params) const;
    QString remove(Returning returning, SqlParams& params) const;

    // Throws PGRST204 for a payload key that is not a column.
    void checkPayloadColumns(const QStringList& columns) const;

private:
    // One column of a reply: what computes it, its name in the reply, and
    // whether its text can be long (else it is a fixed-size value).
    struct Output
    {
        QString expression;
        QString alias;
        bool variableSize;
    };

    const CatalogueColumn& column(const QString& name) const;
    QString columnRef(const QString& name) const;
    Output output(const CatalogueColumn& target, const QString& cast, const QString& alias) const;
    std::vector<Output> outputs() const;
    QString rowsFrom(const QString& source, SqlParams& params) const;
    QString embeddedSelect(const SelectItem& item) const;
    const CatalogueTable& embeddedTable(const SelectItem& item) const;
    bool embedsLists() const;
    const CatalogueForeignKey& relationshipWith(const CatalogueTable& related, const QString& hint) const;
    QString whereClause(SqlParams& params) const;
    QString filterSql(const FilterNode& node, SqlParams& params) const;
    QString conditionSql(const Condition& condition, SqlParams& params) const;
    QString orderClause() const;
    QString pagingClause(SqlParams& params) const;
    QString conflictClause(const QStringList& columns, Conflict conflict) const;

    const Catalogue::Snapshot& m_catalogue;
    const CatalogueTable& m_table;
    const RestQuery& m_query;
    const std::optional<qint64> m_replyBytes;
};
