#include "RestSqlBuilder.h"

#include "ApiError.h"
#include "PgTypes.h"
#include "RowsJson.h"
#include "SqlText.h"

#include <QStringList>

#include <algorithm>

namespace {

QString comparison(const QString& op)
{
    if (op == u"eq")
        return QStringLiteral("=");
    if (op == u"neq")
        return QStringLiteral("<>");
    if (op == u"gt")
        return QStringLiteral(">");
    if (op == u"gte")
        return QStringLiteral(">=");
    if (op == u"lt")
        return QStringLiteral("<");
    return QStringLiteral("<=");
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(SqlText::identifier(name));
    return quoted.join(QStringLiteral(", "));
}

} // namespace

RestSqlBuilder::RestSqlBuilder(const Catalogue::Snapshot& catalogue, const CatalogueTable& table,
    const RestQuery& query, std::optional<qint64> replyBytes)
    : m_catalogue(catalogue)
    , m_table(table)
    , m_query(query)
    , m_replyBytes(replyBytes)
{ }

const CatalogueColumn& RestSqlBuilder::column(const QString& name) const
{
    if (const CatalogueColumn* found = m_table.column(name))
        return *found;
    throw ApiErrors::badRequest(
        QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(m_table.name, name));
}

QString RestSqlBuilder::columnRef(const QString& name) const
{
    return QStringLiteral("_t.") + SqlText::identifier(column(name).name);
}

void RestSqlBuilder::checkPayloadColumns(const QStringList& columns) const
{
    for (const QString& name : columns) {
        if (!m_table.column(name))
            throw ApiErrors::badRequest(QStringLiteral("PGRST204"),
                QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                    .arg(name, m_table.name));
    }
}

// A column of a type the reply writer renders from its text form goes out as
// it is; any other (arrays, enums, composites) goes out as JSON from to_json.
RestSqlBuilder::Output RestSqlBuilder::output(
    const CatalogueColumn& target, const QString& cast, const QString& alias) const
{
    Output out { QStringLiteral("_t.") + SqlText::identifier(target.name), alias,
        !RowsJson::writesInFewBytes(target.type) };
    if (!cast.isEmpty()) {
        out.expression += QStringLiteral("::") + cast; // from the parser's fixed list of type names
        out.variableSize = true;
    } else if (!RowsJson::rendersFromText(target.type)) {
        out.expression = QStringLiteral("to_json(") + out.expression + u')';
        out.variableSize = true;
    }
    return out;
}

std::vector<RestSqlBuilder::Output> RestSqlBuilder::outputs() const
{
    std::vector<Output> items;
    const auto everyColumn = [&] {
        for (const CatalogueColumn& each : m_table.columns)
            items.push_back(output(each, {}, each.name));
    };
    if (m_query.select.empty())
        everyColumn();
    for (const SelectItem& item : m_query.select) {
        if (item.embedded)
            items.push_back(Output { embeddedSelect(item), item.alias, true });
        else if (item.column == u"*")
            everyColumn();
        else
            items.push_back(output(column(item.column), item.cast, item.alias));
    }
    return items;
}

// The reply's rows, selected from `source` (a FROM clause and what follows).
// Bounded, the rows pass through a running count of their bytes, which
// refuses the reply before the row that takes it past the bound goes out:
// a row is counted by its values' text and the JSON around it (the names,
// quotes and separators), which the gateway adds.
QString RestSqlBuilder::rowsFrom(const QString& source, SqlParams& params) const
{
    const std::vector<Output> columns = outputs();
    QStringList selected;
    if (!m_replyBytes) {
        for (const Output& each : columns)
            selected.append(each.expression + QStringLiteral(" AS ") + SqlText::identifier(each.alias));
        return QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + source;
    }
    // Inside, the columns go by position: a reply may name two alike.
    qint64 framing = 3; // "{", "}" and the "," before the next row
    QStringList named;
    QStringList sizes;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString position = QStringLiteral("_c") + QString::number(i);
        selected.append(columns[i].expression + QStringLiteral(" AS ") + position);
        named.append(QStringLiteral("_b.") + position + QStringLiteral(" AS ")
            + SqlText::identifier(columns[i].alias));
        framing += columns[i].alias.toUtf8().size() + 4; // quotes, colon and comma
        if (columns[i].variableSize)
            sizes.append(
                QStringLiteral("coalesce(octet_length(_r.") + position + QStringLiteral("::text), 0)"));
    }
    sizes.prepend(QString::number(framing));
    const QString bound = params.add(QByteArray::number(*m_replyBytes), PgType::Int8);
    return QStringLiteral("SELECT ") + named.join(QStringLiteral(", "))
        + QStringLiteral(" FROM (SELECT _r.*, sum(") + sizes.join(QStringLiteral(" + "))
        + QStringLiteral(") OVER (ROWS UNBOUNDED PRECEDING) AS _reply_bytes FROM (SELECT ")
        + selected.join(QStringLiteral(", ")) + source
        + QStringLiteral(") AS _r) AS _b WHERE CASE WHEN _b._reply_bytes <= ") + bound
        + QStringLiteral(" THEN true ELSE gateway.refuse_reply(") + bound + QStringLiteral(") END");
}

// The one foreign key between this table and `related`, in either direction;
// `hint` picks it by constraint name or by one of its columns.
const CatalogueForeignKey& RestSqlBuilder::relationshipWith(
    const CatalogueTable& related, const QString& hint) const
{
    std::vector<const CatalogueForeignKey*> candidates;
    for (const CatalogueForeignKey& key : m_catalogue.foreignKeys) {
        const bool joins = (key.table == m_table.name && key.referencedTable == related.name)
            || (key.table == related.name && key.referencedTable == m_table.name);
        if (joins && (hint.isEmpty() || key.name == hint || key.columns.contains(hint)))
            candidates.push_back(&key);
    }
    if (candidates.size() == 1)
        return *candidates.front();
    if (candidates.empty())
        throw ApiErrors::badRequest(QStringLiteral("PGRST200"),
            QStringLiteral("Could not find a relationship between '%1' and '%2' in the schema cache")
                .arg(m_table.name, related.name));
    throw ApiError { 300, QStringLiteral("PGRST201"),
        QStringLiteral("Could not embed because more than one relationship was found for '%1' and '%2'")
            .arg(m_table.name, related.name),
        {}, QStringLiteral("Name the foreign key after '!' to choose one") };
}

const CatalogueTable& RestSqlBuilder::embeddedTable(const SelectItem& item) const
{
    const auto related = m_catalogue.tables.constFind(item.column);
    if (related == m_catalogue.tables.constEnd())
        throw ApiErrors::badRequest(QStringLiteral("PGRST200"),
            QStringLiteral("Could not find a relationship between '%1' and '%2' in the schema cache")
                .arg(m_table.name, item.column));
    return *related;
}

// Whether the select embeds rows of a table whose foreign key names this one.
bool RestSqlBuilder::embedsLists() const
{
    for (const SelectItem& item : m_query.select) {
        if (item.embedded && relationshipWith(embeddedTable(item), item.hint).table != m_table.name)
            return true;
    }
    return false;
}

// A correlated sub-select: the related row as an object when this table
// holds the foreign key, the related rows as an array when the other does.
QString RestSqlBuilder::embeddedSelect(const SelectItem& item) const
{
    const CatalogueTable& related = embeddedTable(item);
    const CatalogueForeignKey& key = relationshipWith(related, item.hint);
    const bool toOne = key.table == m_table.name;

    QStringList columns;
    for (const SelectItem& wanted : item.columns) {
        if (wanted.column == u"*") {
            columns.append(QStringLiteral("_e0.*"));
            continue;
        }
        const CatalogueColumn* target = related.column(wanted.column);
        if (!target)
            throw ApiErrors::badRequest(QStringLiteral("42703"),
                QStringLiteral("column %1.%2 does not exist").arg(related.name, wanted.column));
        QString expression = QStringLiteral("_e0.") + SqlText::identifier(target->name);
        if (!wanted.cast.isEmpty())
            expression += QStringLiteral("::") + wanted.cast; // from the parser's fixed list
        columns.append(expression + QStringLiteral(" AS ") + SqlText::identifier(wanted.alias));
    }
    QStringList joins;
    for (qsizetype i = 0; i < key.columns.size(); ++i) {
        const QString& here = toOne ? key.columns[i] : key.referencedColumns[i];
        const QString& there = toOne ? key.referencedColumns[i] : key.columns[i];
        joins.append(QStringLiteral("_e0.") + SqlText::identifier(there) + QStringLiteral(" = _t.")
            + SqlText::identifier(here));
    }
    const QString rows = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + SqlText::publicRelation(related.name) + QStringLiteral(" AS _e0 WHERE ")
        + joins.join(QStringLiteral(" AND "));
    const QString value = toOne
        ? QStringLiteral("(SELECT to_json(_e) FROM (") + rows + QStringLiteral(" LIMIT 1) AS _e)")
        : QStringLiteral("(SELECT coalesce(json_agg(_e), '[]'::json) FROM (") + rows
            + QStringLiteral(" LIMIT ") + QString::number(EmbeddedListRows) + QStringLiteral(") AS _e)");
    return value;
}

QString RestSqlBuilder::conditionSql(const Condition& condition, SqlParams& params) const
{
    const CatalogueColumn& target = column(condition.column);
    const QString ref = columnRef(condition.column);
    if (condition.op == u"is") {
        return ref + QStringLiteral(" IS ") + condition.value.toUpper();
    }
    if (condition.op == u"in") {
        if (target.arrayType == 0)
            throw ApiErrors::badRequest(QStringLiteral("PGRST100"),
                QStringLiteral("column %1 cannot be compared with a list").arg(target.name));
        return ref + QStringLiteral(" = ANY(")
            + params.add(SqlText::arrayLiteral(condition.list).toUtf8(), target.arrayType) + u')';
    }
    if (condition.op == u"like" || condition.op == u"ilike") {
        QString pattern = condition.value;
        pattern.replace(u'*', u'%');
        const QString op = condition.op == u"like" ? QStringLiteral(" LIKE ") : QStringLiteral(" ILIKE ");
        return ref + QStringLiteral("::text") + op + params.add(pattern.toUtf8(), PgType::Text);
    }
    return ref + u' ' + comparison(condition.op) + u' ' + params.add(condition.value.toUtf8(), target.type);
}

QString RestSqlBuilder::filterSql(const FilterNode& node, SqlParams& params) const
{
    QString sql;
    if (node.kind == FilterNode::Kind::Condition) {
        sql = conditionSql(node.condition, params);
    } else {
        QStringList parts;
        for (const FilterNode& child : node.children)
            parts.append(filterSql(child, params));
        const QString glue
            = node.kind == FilterNode::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        sql = parts.isEmpty() ? QStringLiteral("TRUE") : parts.join(glue);
    }
    return node.negated ? QStringLiteral("NOT (") + sql + u')' : u'(' + sql + u')';
}

QString RestSqlBuilder::whereClause(SqlParams& params) const
{
    if (m_query.where.children.empty())
        return {};
    return QStringLiteral(" WHERE ") + filterSql(m_query.where, params);
}

QString RestSqlBuilder::orderClause() const
{
    QStringList items;
    for (const OrderItem& item : m_query.order) {
        QString text
            = columnRef(item.column) + (item.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        if (item.nullsFirst)
            text += *item.nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        items.append(text);
    }
    return items.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
}

QString RestSqlBuilder::pagingClause(SqlParams& params) const
{
    QString text;
    std::optional<qint64> limit = m_query.limit;
    if (embedsLists())
        limit = std::min(limit.value_or(RowsWithLists), RowsWithLists);
    if (limit)
        text += QStringLiteral(" LIMIT ") + params.add(QByteArray::number(*limit), PgType::Int8);
    if (m_query.offset)
        text += QStringLiteral(" OFFSET ") + params.add(QByteArray::number(*m_query.offset), PgType::Int8);
    return text;
}

QString RestSqlBuilder::read(SqlParams& params) const
{
    const QString where = whereClause(params);
    const QString source = QStringLiteral(" FROM ") + SqlText::publicRelation(m_table.name)
        + QStringLiteral(" AS _t") + where + orderClause() + pagingClause(params);
    return rowsFrom(source, params);
}

QString RestSqlBuilder::conflictClause(const QStringList& columns, Conflict conflict) const
{
    if (conflict == Conflict::Fail)
        return {};
    const QStringList target = m_query.onConflict.isEmpty() ? m_table.primaryKey : m_query.onConflict;
    if (target.isEmpty())
        throw ApiErrors::badRequest(QStringLiteral("PGRST100"),
            QStringLiteral("An upsert on %1 needs on_conflict").arg(m_table.name));
    QStringList targetNames;
    for (const QString& name : target)
        targetNames.append(column(name).name);
    QString clause = QStringLiteral(" ON CONFLICT (") + quotedList(targetNames) + u')';
    if (conflict == Conflict::Ignore)
        return clause + QStringLiteral(" DO NOTHING");
    QStringList assignments;
    for (const QString& name : columns)
        assignments.append(
            SqlText::identifier(name) + QStringLiteral(" = EXCLUDED.") + SqlText::identifier(name));
    if (assignments.isEmpty())
        return clause + QStringLiteral(" DO NOTHING");
    return clause + QStringLiteral(" DO UPDATE SET ") + assignments.join(QStringLiteral(", "));
}

QString RestSqlBuilder::insert(const QStringList& columns, int rowCount, Conflict conflict,
    Returning returning, const QByteArray& payload, SqlParams& params) const
{
    checkPayloadColumns(columns);
    const QString relation = SqlText::publicRelation(m_table.name);
    QString statement = QStringLiteral("INSERT INTO ") + relation + QStringLiteral(" AS _t ");
    if (columns.isEmpty() && rowCount == 1) {
        statement += QStringLiteral("DEFAULT VALUES");
    } else {
        const QString names = quotedList(columns);
        statement += u'(' + names + QStringLiteral(") SELECT ") + names
            + QStringLiteral(" FROM json_populate_recordset(NULL::") + relation + QStringLiteral(", ")
            + params.add(payload, PgType::Json) + u')';
    }
    statement += conflictClause(columns, conflict);
    if (returning == Returning::Nothing)
        return statement;
    return QStringLiteral("WITH _w AS (") + statement + QStringLiteral(" RETURNING _t.*) ")
        + rowsFrom(QStringLiteral(" FROM _w AS _t") + orderClause(), params);
}

QString RestSqlBuilder::update(
    const QStringList& columns, Returning returning, const QByteArray& payload, SqlParams& params) const
{
    checkPayloadColumns(columns);
    const QString relation = SqlText::publicRelation(m_table.name);
    QStringList assignments;
    for (const QString& name : columns)
        assignments.append(SqlText::identifier(name) + QStringLiteral(" = _p.") + SqlText::identifier(name));
    QString statement = QStringLiteral("UPDATE ") + relation + QStringLiteral(" AS _t SET ")
        + assignments.join(QStringLiteral(", ")) + QStringLiteral(" FROM json_populate_record(NULL::")
        + relation + QStringLiteral(", ") + params.add(payload, PgType::Json) + QStringLiteral(") AS _p")
        + whereClause(params);
    if (returning == Returning::Nothing)
        return statement;
    return QStringLiteral("WITH _w AS (") + statement + QStringLiteral(" RETURNING _t.*) ")
        + rowsFrom(QStringLiteral(" FROM _w AS _t") + orderClause(), params);
}

QString RestSqlBuilder::remove(Returning returning, SqlParams& params) const
{
    const QString statement = QStringLiteral("DELETE FROM ") + SqlText::publicRelation(m_table.name)
        + QStringLiteral(" AS _t") + whereClause(params);
    if (returning == Returning::Nothing)
        return statement;
    return QStringLiteral("WITH _w AS (") + statement + QStringLiteral(" RETURNING _t.*) ")
        + rowsFrom(QStringLiteral(" FROM _w AS _t") + orderClause(), params);
}
