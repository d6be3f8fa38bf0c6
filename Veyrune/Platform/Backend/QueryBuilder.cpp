#include "QueryBuilder.h"

#include "BackendClient.h"
#include "BackendHttp.h"

#include <QJsonDocument>

namespace {

QCoro::Task<BackendResult<QJsonValue>> sendJson(
    BackendClient* client, HttpRequest request, CancellationToken cancel)
{
    co_return BackendHttp::jsonResult(
        co_await client->send(std::move(request), BackendClient::Bearer::SessionOrApiKey, std::move(cancel)));
}

QCoro::Task<BackendResult<QJsonArray>> sendForRows(
    BackendClient* client, HttpRequest request, CancellationToken cancel)
{
    const BackendResult<QJsonValue> json = co_await sendJson(client, std::move(request), std::move(cancel));
    if (!json)
        co_return json.error();
    if (json->isNull())
        co_return QJsonArray();
    if (!json->isArray())
        co_return BackendError::decoding(QStringLiteral("Expected a list of rows."));
    co_return json->toArray();
}

QCoro::Task<BackendResult<QByteArray>> sendForText(
    BackendClient* client, HttpRequest request, CancellationToken cancel)
{
    co_return BackendHttp::bodyResult(
        co_await client->send(std::move(request), BackendClient::Bearer::SessionOrApiKey, std::move(cancel)));
}

QCoro::Task<BackendResult<QJsonObject>> sendForObject(
    BackendClient* client, HttpRequest request, CancellationToken cancel)
{
    const BackendResult<QJsonValue> json = co_await sendJson(client, std::move(request), std::move(cancel));
    if (!json)
        co_return json.error();
    if (!json->isObject())
        co_return BackendError::decoding(QStringLiteral("Expected a single row."));
    co_return json->toObject();
}

// Rows per page when a read is paged: a few thousand rows of the largest
// kinds stay well within the server's bound; a page that still passes it is
// asked again at half the size.
constexpr int FirstPageRows = 4096;

// The filter of the rows after `last` in the order of `keys` ("a", "id"):
// a later "a", or the same "a" and a later id.
QPair<QString, QString> pastRow(const QStringList& keys, const QVariantList& last)
{
    const PostgrestFilter afterId = PostgrestFilter::gt(keys.last(), last.last());
    if (keys.size() == 1)
        return { afterId.column(), afterId.parameterValue() };
    const QString later = PostgrestFilter::gt(keys.first(), last.first()).nestedText();
    const QString same = PostgrestFilter::eq(keys.first(), last.first()).nestedText();
    return { QStringLiteral("or"),
        u'(' + later + QStringLiteral(",and(") + same + u',' + afterId.nestedText() + QStringLiteral("))") };
}

// The values of `keys` in a row; none when one is missing or null.
std::optional<QVariantList> keyValues(const QJsonObject& row, const QStringList& keys)
{
    QVariantList values;
    for (const QString& key : keys) {
        const QJsonValue value = row.value(key);
        if (value.isDouble() && value.toDouble() == double(value.toInteger()))
            values.append(QVariant::fromValue(value.toInteger()));
        else if (value.isDouble())
            values.append(value.toDouble());
        else if (value.isString())
            values.append(value.toString());
        else
            return std::nullopt;
    }
    return values;
}

// A page's rows without the brackets of their list.
QByteArray innerRows(const QByteArray& page)
{
    const QByteArray trimmed = page.trimmed();
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

QString orderText(const QString& column, QueryBuilder::Order order, QueryBuilder::Nulls nulls)
{
    QString text = column
        + (order == QueryBuilder::Order::Ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"));
    if (nulls == QueryBuilder::Nulls::First)
        text += QStringLiteral(".nullsfirst");
    else if (nulls == QueryBuilder::Nulls::Last)
        text += QStringLiteral(".nullslast");
    return text;
}

} // namespace

QueryBuilder::QueryBuilder(BackendClient& client, QString table)
    : m_client(&client)
    , m_table(std::move(table))
{ }

QueryBuilder& QueryBuilder::select(const QString& columns)
{
    m_select = Postgrest::compactSelect(columns);
    return *this;
}

QueryBuilder& QueryBuilder::insert(const QJsonValue& rows)
{
    m_method = "POST";
    m_body = rows;
    m_bodyText = {};
    return *this;
}

QueryBuilder& QueryBuilder::upsert(const QJsonValue& rows, const QString& onConflict, Duplicates duplicates)
{
    m_method = "POST";
    m_body = rows;
    m_bodyText = {};
    m_onConflict = onConflict;
    m_duplicates = duplicates;
    return *this;
}

QueryBuilder& QueryBuilder::upsertText(QByteArray rows, const QString& onConflict, Duplicates duplicates)
{
    upsert(QJsonValue(), onConflict, duplicates);
    m_bodyText = std::move(rows);
    return *this;
}

QueryBuilder& QueryBuilder::update(const QJsonObject& values)
{
    m_method = "PATCH";
    m_body = values;
    m_bodyText = {};
    return *this;
}

QueryBuilder& QueryBuilder::remove()
{
    m_method = "DELETE";
    m_body = QJsonValue();
    m_bodyText = {};
    return *this;
}

QueryBuilder& QueryBuilder::filter(const PostgrestFilter& filter)
{
    m_filters.append({ filter.column(), filter.parameterValue() });
    return *this;
}

QueryBuilder& QueryBuilder::eq(const QString& column, const QVariant& value)
{
    return filter(PostgrestFilter::eq(column, value));
}

QueryBuilder& QueryBuilder::neq(const QString& column, const QVariant& value)
{
    return filter(PostgrestFilter::neq(column, value));
}

QueryBuilder& QueryBuilder::gt(const QString& column, const QVariant& value)
{
    return filter(PostgrestFilter::gt(column, value));
}

QueryBuilder& QueryBuilder::gte(const QString& column, const QVariant& value)
{
    return filter(PostgrestFilter::gte(column, value));
}

QueryBuilder& QueryBuilder::lt(const QString& column, const QVariant& value)
{
    return filter(PostgrestFilter::lt(column, value));
}

QueryBuilder& QueryBuilder::lte(const QString& column, const QVariant& value)
{
    return filter(PostgrestFilter::lte(column, value));
}

QueryBuilder& QueryBuilder::in(const QString& column, const QVariantList& values)
{
    return filter(PostgrestFilter::in(column, values));
}

QueryBuilder& QueryBuilder::is(const QString& column, PostgrestFilter::IsValue value)
{
    return filter(PostgrestFilter::is(column, value));
}

QueryBuilder& QueryBuilder::ilike(const QString& column, const QString& pattern)
{
    return filter(PostgrestFilter::ilike(column, pattern));
}

QueryBuilder& QueryBuilder::orFilter(const QList<PostgrestFilter>& anyOf)
{
    QStringList parts;
    for (const PostgrestFilter& condition : anyOf)
        parts.append(condition.nestedText());
    m_filters.append({ QStringLiteral("or"), u'(' + parts.join(u',') + u')' });
    return *this;
}

QueryBuilder& QueryBuilder::order(const QString& column, Order order, Nulls nulls)
{
    m_orders.append(orderText(column, order, nulls));
    return *this;
}

QueryBuilder& QueryBuilder::limit(int count)
{
    m_limit = count;
    return *this;
}

QueryBuilder& QueryBuilder::offset(int count)
{
    m_offset = count;
    return *this;
}

QueryBuilder& QueryBuilder::cancelledBy(const CancellationToken& cancel)
{
    m_cancel = cancel;
    return *this;
}

HttpRequest QueryBuilder::request(Shape shape) const
{
    // A write hands back what it touched when asked for rows or an object.
    const bool returnRows = isWrite() && (m_select || shape != Shape::AsConfigured);
    BackendHttp::QueryItems query;
    if (!isWrite() || returnRows)
        query.append({ QStringLiteral("select"), m_select.value_or(QStringLiteral("*")) });
    if (!m_onConflict.isEmpty())
        query.append({ QStringLiteral("on_conflict"), m_onConflict });
    query.append(m_filters);
    if (!m_orders.isEmpty())
        query.append({ QStringLiteral("order"), m_orders.join(u',') });
    if (m_limit)
        query.append({ QStringLiteral("limit"), QString::number(*m_limit) });
    if (m_offset)
        query.append({ QStringLiteral("offset"), QString::number(*m_offset) });

    HttpRequest result;
    result.method = m_method;
    result.url = BackendHttp::endpoint(
        m_client->url(), "/rest/v1/" + BackendHttp::encodePathSegment(m_table), query);
    result.setHeader("Accept",
        shape == Shape::Object ? QByteArrayLiteral("application/vnd.pgrst.object+json")
                               : QByteArrayLiteral("application/json"));
    if (isWrite()) {
        QByteArrayList prefer { returnRows ? "return=representation" : "return=minimal" };
        if (m_duplicates)
            prefer.append(*m_duplicates == Duplicates::Merge ? "resolution=merge-duplicates"
                                                             : "resolution=ignore-duplicates");
        result.setHeader("Prefer", prefer.join(','));
    }
    if (!m_bodyText.isNull()) {
        result.setHeader("Content-Type", "application/json");
        result.body = m_bodyText;
    } else if (m_method == "POST" || m_method == "PATCH") {
        BackendHttp::setJsonBody(result, m_body);
    }
    return result;
}

QCoro::Task<BackendResult<QJsonValue>> QueryBuilder::execute() const
{
    return sendJson(m_client, request(Shape::AsConfigured), m_cancel);
}

QCoro::Task<BackendResult<QJsonArray>> QueryBuilder::rows() const
{
    return sendForRows(m_client, request(Shape::Rows), m_cancel);
}

QCoro::Task<BackendResult<QByteArray>> QueryBuilder::rowsText() const
{
    return rowsTextOf(*this);
}

QCoro::Task<BackendResult<QByteArray>> QueryBuilder::rowsTextOf(QueryBuilder query)
{
    BackendResult<QByteArray> whole
        = co_await sendForText(query.m_client, query.request(Shape::Rows), query.m_cancel);
    if (whole || !whole.error().isReplyTooLarge() || query.isWrite() || query.m_limit || query.m_offset)
        co_return whole;
    const std::optional<QStringList> keys = query.pageKeys();
    if (!keys)
        co_return whole;
    co_return co_await rowsTextInPages(std::move(query), *keys);
}

std::optional<QStringList> QueryBuilder::pageKeys() const
{
    QStringList keys;
    if (m_orders.size() > 1)
        return std::nullopt;
    if (m_orders.size() == 1) {
        const QString& term = m_orders.first();
        if (!term.endsWith(u".asc"))
            return std::nullopt;
        keys.append(term.chopped(4));
    }
    if (!keys.contains(u"id"))
        keys.append(QStringLiteral("id"));
    return keys;
}

QCoro::Task<BackendResult<QByteArray>> QueryBuilder::rowsTextInPages(QueryBuilder query, QStringList keys)
{
    query.m_orders.clear();
    for (const QString& key : std::as_const(keys))
        query.order(key);
    if (query.m_select && *query.m_select != u"*") {
        for (const QString& key : std::as_const(keys)) {
            if (!query.m_select->split(u',').contains(key))
                *query.m_select += u',' + key;
        }
    }
    QByteArray joined("[");
    std::optional<QVariantList> after;
    int pageRows = FirstPageRows;
    while (true) {
        QueryBuilder page = query;
        page.limit(pageRows);
        if (after)
            page.m_filters.append(pastRow(keys, *after));
        const BackendResult<QByteArray> text
            = co_await sendForText(page.m_client, page.request(Shape::Rows), page.m_cancel);
        if (!text && text.error().isReplyTooLarge() && pageRows > 1) {
            pageRows /= 2;
            continue;
        }
        if (!text)
            co_return text.error();
        const QJsonArray rows = QJsonDocument::fromJson(*text).array();
        if (!rows.isEmpty()) {
            after = keyValues(rows.last().toObject(), keys);
            if (!after)
                co_return BackendError::decoding(
                    QStringLiteral("A row without the columns its pages are read by."));
            if (joined.size() > 1)
                joined += ',';
            joined += innerRows(*text);
        }
        if (rows.size() < pageRows)
            break;
    }
    joined += ']';
    co_return joined;
}

QCoro::Task<BackendResult<QJsonObject>> QueryBuilder::object() const
{
    return sendForObject(m_client, request(Shape::Object), m_cancel);
}
