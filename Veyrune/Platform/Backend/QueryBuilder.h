#pragma once

#include "BackendResult.h"
#include "CancellationToken.h"
#include "HttpRequest.h"
#include "PostgrestFilter.h"
#include "RowDecoding.h"

#include "Veyrune/Platform/Foundation/OffMainThread.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <optional>

class BackendClient;

// A request to one table or view in the PostgREST convention:
//   client.from("goals").select("id, title").eq("user_id", id).order("updated_at").rows()
// Every value is encoded here; callers never write it into a URL themselves.
// The builder is a value: the calls that send copy what they need, so a
// builder may go away before its request ends.
class QueryBuilder
{
public:
    enum class Order { Ascending, Descending };
    enum class Nulls { Default, First, Last };
    enum class Duplicates { Merge, Ignore };

    QueryBuilder(BackendClient& client, QString table);

    // Which columns to read, or, after a write, to return.
    QueryBuilder& select(const QString& columns = QStringLiteral("*"));
    // rows: one object or an array of objects (all with the same keys).
    QueryBuilder& insert(const QJsonValue& rows);
    // onConflict: the conflict target, e.g. "goal_id,tag_id".
    QueryBuilder& upsert(
        const QJsonValue& rows, const QString& onConflict, Duplicates duplicates = Duplicates::Merge);
    // The same with the rows already written as a JSON array's text: a push of
    // tens of thousands of rows writes its body straight from its records.
    QueryBuilder& upsertText(
        QByteArray rows, const QString& onConflict, Duplicates duplicates = Duplicates::Merge);
    QueryBuilder& update(const QJsonObject& values);
    QueryBuilder& remove();

    QueryBuilder& filter(const PostgrestFilter& filter);
    QueryBuilder& eq(const QString& column, const QVariant& value);
    QueryBuilder& neq(const QString& column, const QVariant& value);
    QueryBuilder& gt(const QString& column, const QVariant& value);
    QueryBuilder& gte(const QString& column, const QVariant& value);
    QueryBuilder& lt(const QString& column, const QVariant& value);
    QueryBuilder& lte(const QString& column, const QVariant& value);
    QueryBuilder& in(const QString& column, const QVariantList& values);
    QueryBuilder& is(const QString& column, PostgrestFilter::IsValue value);
    QueryBuilder& ilike(const QString& column, const QString& pattern);
    // Rows matching any of the conditions.
    QueryBuilder& orFilter(const QList<PostgrestFilter>& anyOf);

    QueryBuilder& order(const QString& column, Order order = Order::Ascending, Nulls nulls = Nulls::Default);
    QueryBuilder& limit(int count);
    QueryBuilder& offset(int count);
    QueryBuilder& cancelledBy(const CancellationToken& cancel);

    // The whole answer: rows, one object, or null after a write that returns nothing.
    QCoro::Task<BackendResult<QJsonValue>> execute() const;
    // The rows read or, after a write, the rows it touched (a write that
    // touched none answers an empty list).
    QCoro::Task<BackendResult<QJsonArray>> rows() const;
    // The rows as the server's JSON text, unparsed, for a reader that decodes
    // the bytes straight into records (a pull of tens of thousands of rows).
    QCoro::Task<BackendResult<QByteArray>> rowsText() const;
    const QString& table() const { return m_table; }
    // Exactly one row; none or several is an error (PGRST116).
    QCoro::Task<BackendResult<QJsonObject>> object() const;

    // The rows as records of type T, as RowDecoding<T> reads them.
    template <typename T>
    QCoro::Task<BackendResult<QList<T>>> decodeRows() const
    {
        return decodeRowsOf<T>(rowsText(), m_table, Reader::ThisThread);
    }
    // The same rows read on a worker thread: the main thread goes on with
    // other answers and the store while a large answer is read. The records
    // must be plain values (no models).
    template <typename T>
    QCoro::Task<BackendResult<QList<T>>> decodeRowsAside() const
    {
        return decodeRowsOf<T>(rowsText(), m_table, Reader::Worker);
    }
    template <typename T>
    QCoro::Task<BackendResult<T>> decodeObject() const
    {
        return decodeObjectOf<T>(object());
    }

    enum class Shape { AsConfigured, Rows, Object };
    // The request this builder sends, without the credentials.
    HttpRequest request(Shape shape = Shape::AsConfigured) const;

private:
    enum class Reader { ThisThread, Worker };
    template <typename T>
    static QCoro::Task<BackendResult<QList<T>>> decodeRowsOf(
        QCoro::Task<BackendResult<QByteArray>> pending, QString table, Reader reader)
    {
        BackendResult<QByteArray> text = co_await std::move(pending);
        if (!text)
            co_return text.error();
        Result<QList<T>> records = QList<T> {};
        if (reader == Reader::ThisThread) {
            records = RowDecoding<T>::decode(std::move(text).value(), table);
        } else {
            // A named future: GCC 12 destroys a temporary made inside a
            // co_await expression twice.
            const QFuture<Result<QList<T>>> decoding = OffMainThread::run(
                [text = std::move(text).value(), table] { return RowDecoding<T>::decode(text, table); });
            records = co_await decoding;
        }
        if (!records)
            co_return BackendError::decoding(records.error().message);
        co_return std::move(records).value();
    }
    template <typename T>
    static QCoro::Task<BackendResult<T>> decodeObjectOf(QCoro::Task<BackendResult<QJsonObject>> pending)
    {
        const BackendResult<QJsonObject> result = co_await std::move(pending);
        if (!result)
            co_return result.error();
        Result<T> record = T::fromJson(*result);
        if (!record)
            co_return BackendError::decoding(record.error().message);
        co_return std::move(record).value();
    }

    bool isWrite() const { return m_method != "GET"; }

    // A read answered "too large" is read again a page at a time, walked by
    // its own order (one ascending column at most) and then "id": the
    // pages together are the whole answer, in the order asked.
    static QCoro::Task<BackendResult<QByteArray>> rowsTextOf(QueryBuilder query);
    static QCoro::Task<BackendResult<QByteArray>> rowsTextInPages(QueryBuilder query, QStringList keys);
    std::optional<QStringList> pageKeys() const;

    BackendClient* m_client;
    QString m_table;
    QByteArray m_method = "GET";
    std::optional<QString> m_select;
    QList<QPair<QString, QString>> m_filters;
    QStringList m_orders;
    std::optional<int> m_limit;
    std::optional<int> m_offset;
    QJsonValue m_body;
    QByteArray m_bodyText;
    QString m_onConflict;
    std::optional<Duplicates> m_duplicates;
    CancellationToken m_cancel;
};
