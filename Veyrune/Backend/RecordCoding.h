#pragma once

#include "JsonRows.h"

#include "Veyrune/Platform/Backend/RowDecoding.h"

#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <utility>
#include <vector>

// How backend rows travel as JSON. Every record lists its fields once, in a static
// `visit(self, visitor)` that hands each column key and field to the visitor; the
// reader, the writer and the key list below are such visitors, so a record's keys
// are written in one place and its decoding and encoding cannot drift apart.
//
// Field types: QUuid, QString, qint64, double, bool, QDateTime, a text-to-text map
// (QMap<QString, QString>), a list of whole numbers (an integer array column),
// and std::optional of each for nullable columns.
namespace RecordCoding {

using StringMap = QMap<QString, QString>;
using NumberList = QList<qint64>;

// What an encoder does with an empty optional. Rows sent to a table carry every key
// (null when empty) so that a cleared field reaches the server and all rows of one
// batch share one key set; a partial update leaves the columns it does not change out.
enum class AbsentOptional { WriteNull, LeaveOut };

using ::uuidText;

// Accepts the hyphenated 36-character form in either letter case, nothing else.
std::optional<QUuid> parseUuid(const QString& text);

// ISO-8601 UTC text with milliseconds and "Z".
QString dateText(const QDateTime& date);

// Reads what the backend sends for a timestamp: any number of fractional digits,
// "Z" or any offset; text without an offset (the form "timestamp" columns return)
// is taken as UTC. A bare date without a time is refused.
std::optional<QDateTime> parseDate(const QString& text);

// Which timestamp texts a record's readers take. A table whose timestamps may
// come back as a bare date ("2024-05-03") declares
// `static constexpr Timestamps timestamps = Timestamps::OrBareDate;`, and such
// a date is read as the start of that day in UTC.
enum class Timestamps { WithTime, OrBareDate };

template <typename T>
constexpr Timestamps timestampsOf()
{
    if constexpr (requires { T::timestamps; })
        return T::timestamps;
    else
        return Timestamps::WithTime;
}

// "start_date" -> "startDate" for every key of the object; keys without an
// underscore stay as they are, leading and trailing underscores are kept.
QJsonObject convertFromSnakeCase(const QJsonObject& object);

// Reads fields from one JSON object; the first failure stops it and names the key.
class JsonReader
{
public:
    explicit JsonReader(const QJsonObject& object, Timestamps timestamps = Timestamps::WithTime);

    void operator()(const char* key, QUuid& field);
    void operator()(const char* key, QString& field);
    void operator()(const char* key, qint64& field);
    void operator()(const char* key, double& field);
    void operator()(const char* key, bool& field);
    void operator()(const char* key, QDateTime& field);
    void operator()(const char* key, StringMap& field);
    void operator()(const char* key, NumberList& field);

    template <typename T>
    void operator()(const char* key, std::optional<T>& field)
    {
        field.reset();
        if (m_error)
            return;
        // One lookup per key: a pull decodes every column of tens of thousands of rows.
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return;
        T inner {};
        read(key, value, inner);
        if (!m_error)
            field = std::move(inner);
    }

    const std::optional<Error>& error() const { return m_error; }

private:
    // The member's value, or nothing after recording a missing-key or null error.
    std::optional<QJsonValue> required(const char* key);
    void fail(const char* key, const QString& what);

    template <typename T>
    void readRequired(const char* key, T& field)
    {
        if (const std::optional<QJsonValue> value = required(key))
            read(key, *value, field);
    }
    // Reads a present, non-null member's value into the field, or records why not.
    void read(const char* key, const QJsonValue& value, QUuid& field);
    void read(const char* key, const QJsonValue& value, QString& field);
    void read(const char* key, const QJsonValue& value, qint64& field);
    void read(const char* key, const QJsonValue& value, double& field);
    void read(const char* key, const QJsonValue& value, bool& field);
    void read(const char* key, const QJsonValue& value, QDateTime& field);
    void read(const char* key, const QJsonValue& value, StringMap& field);
    void read(const char* key, const QJsonValue& value, NumberList& field);

    QJsonObject m_object;
    Timestamps m_timestamps;
    std::optional<Error> m_error;
};

// The column keys of a record in visit order, collected once per type.
class FieldKeys
{
public:
    template <typename T>
    static const FieldKeys& of()
    {
        static const FieldKeys keys = collect<T>();
        return keys;
    }

    size_t size() const { return m_keys.size(); }
    // The field a member name names, or -1.
    int fieldOf(QByteArrayView name) const;

private:
    template <typename T>
    static FieldKeys collect();

    std::vector<QByteArrayView> m_keys;
};

// What the rows of one response share while they are read: which field each
// member fills, by the member's place in the row (rows of one response list
// their names in one order, so this is matched once per order,
// JsonRows::keyOrder()), and each text field's last string.
class RowLayout
{
public:
    // Takes the current row's values in field order; null where the row has
    // no such key. A name given twice fills its field from its first place,
    // as a search would.
    void fill(const JsonRows& rows, const FieldKeys& keys);
    const JsonRows::Value* value(size_t field) const { return m_values[field]; }
    // The text of a plain (unescaped) string value of `field`. A value the
    // field's row before held shares that row's string: status, units and
    // kinds repeat down a response, and each string of its own cost an
    // allocation.
    QString plainText(size_t field, QByteArrayView text);

private:
    struct LastText
    {
        QByteArrayView bytes;
        QString text;
    };

    std::vector<int> m_fieldOfMember;
    quint64 m_keyOrder = 0;
    std::vector<const JsonRows::Value*> m_values;
    std::vector<LastText> m_lastTexts;
};

// Reads fields from one row of a JsonRows, with the JsonReader's rules and
// messages, taking the row's values from a filled RowLayout.
class RowReader
{
public:
    RowReader(RowLayout& layout, Timestamps timestamps = Timestamps::WithTime);

    void operator()(const char* key, QUuid& field);
    void operator()(const char* key, QString& field);
    void operator()(const char* key, qint64& field);
    void operator()(const char* key, double& field);
    void operator()(const char* key, bool& field);
    void operator()(const char* key, QDateTime& field);
    void operator()(const char* key, StringMap& field);
    void operator()(const char* key, NumberList& field);

    template <typename T>
    void operator()(const char* key, std::optional<T>& field)
    {
        const JsonRows::Value* value = m_layout.value(m_field++);
        if (m_error || !value || value->type == JsonRows::Type::Null) {
            field.reset();
            return;
        }
        T& inner = field.emplace();
        read(key, *value, inner);
        if (m_error)
            field.reset();
    }

    const std::optional<Error>& error() const { return m_error; }

private:
    const JsonRows::Value* required(const char* key);
    void fail(const char* key, const QString& what);

    template <typename T>
    void readRequired(const char* key, T& field)
    {
        if (const JsonRows::Value* value = required(key))
            read(key, *value, field);
    }
    void read(const char* key, const JsonRows::Value& value, QUuid& field);
    void read(const char* key, const JsonRows::Value& value, QString& field);
    void read(const char* key, const JsonRows::Value& value, qint64& field);
    void read(const char* key, const JsonRows::Value& value, double& field);
    void read(const char* key, const JsonRows::Value& value, bool& field);
    void read(const char* key, const JsonRows::Value& value, QDateTime& field);
    void read(const char* key, const JsonRows::Value& value, StringMap& field);
    void read(const char* key, const JsonRows::Value& value, NumberList& field);
    template <typename T>
    void readThroughDocument(const char* key, const JsonRows::Value& value, T& field);

    RowLayout& m_layout;
    Timestamps m_timestamps;
    size_t m_field = 0;
    std::optional<Error> m_error;
};

// Writes fields into one JSON object.
class JsonWriter
{
public:
    explicit JsonWriter(AbsentOptional absent);

    void operator()(const char* key, const QUuid& field);
    void operator()(const char* key, const QString& field);
    void operator()(const char* key, qint64 field);
    void operator()(const char* key, double field);
    void operator()(const char* key, bool field);
    void operator()(const char* key, const QDateTime& field);
    void operator()(const char* key, const StringMap& field);
    void operator()(const char* key, const NumberList& field);

    template <typename T>
    void operator()(const char* key, const std::optional<T>& field)
    {
        if (field)
            (*this)(key, *field);
        else if (m_absent == AbsentOptional::WriteNull)
            m_object.insert(QLatin1String(key), QJsonValue::Null);
    }

    QJsonObject object() const { return m_object; }

private:
    AbsentOptional m_absent;
    QJsonObject m_object;
};

// Writes a record as JSON object text straight into bytes, with JsonWriter's
// forms (every key, an empty optional as null): an upload of tens of
// thousands of rows costs no JSON document.
class JsonTextWriter
{
public:
    JsonTextWriter();

    void operator()(const char* key, const QUuid& field);
    void operator()(const char* key, const QString& field);
    void operator()(const char* key, qint64 field);
    void operator()(const char* key, double field);
    void operator()(const char* key, bool field);
    void operator()(const char* key, const QDateTime& field);
    void operator()(const char* key, const StringMap& field);
    void operator()(const char* key, const NumberList& field);

    template <typename T>
    void operator()(const char* key, const std::optional<T>& field)
    {
        if (field) {
            (*this)(key, *field);
            return;
        }
        writeKey(key);
        m_text += "null";
    }

    // The object's text; the writer is done after this.
    QByteArray text();

private:
    void writeKey(const char* key);

    QByteArray m_text;
    bool m_first = true;
};

// Collects the column keys of a record in field order.
class KeyCollector
{
public:
    template <typename T>
    void operator()(const char* key, const T&)
    {
        m_keys.append(QLatin1String(key));
    }
    QStringList keys() const { return m_keys; }

private:
    QStringList m_keys;
};

template <typename T>
FieldKeys FieldKeys::collect()
{
    FieldKeys collected;
    const T record {};
    // The keys are literals: views of them stay valid.
    auto collector = [&collected](const char* key, const auto&) { collected.m_keys.emplace_back(key); };
    T::visit(record, collector);
    return collected;
}

template <typename T>
Result<T> decode(const QJsonObject& object)
{
    T record {};
    JsonReader reader(object, timestampsOf<T>());
    T::visit(record, reader);
    if (reader.error())
        return *reader.error();
    return record;
}

template <typename T>
QJsonObject encode(const T& record, AbsentOptional absent = AbsentOptional::WriteNull)
{
    JsonWriter writer(absent);
    T::visit(record, writer);
    return writer.object();
}

template <typename T>
QByteArray encodeText(const T& record)
{
    JsonTextWriter writer;
    T::visit(record, writer);
    return writer.text();
}

template <typename T>
QStringList keys()
{
    const T record {};
    KeyCollector collector;
    T::visit(record, collector);
    return collector.keys();
}

// Logs one row that could not be decoded; `source` names the table or view.
void logSkippedRow(QStringView source, qsizetype index, const QString& reason);

// Decodes every row of a response. A row that fails is skipped with a log line
// naming the source, its position and the reason, so that one bad row never costs
// the others.
template <typename T>
QList<T> decodeList(const QJsonArray& rows, QStringView source)
{
    QList<T> records;
    records.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonValue row = rows.at(i);
        if (!row.isObject()) {
            logSkippedRow(source, i, QStringLiteral("not a JSON object"));
            continue;
        }
        Result<T> record = T::fromJson(row.toObject());
        if (!record) {
            logSkippedRow(source, i, record.error().message);
            continue;
        }
        records.append(std::move(record).value());
    }
    return records;
}

// The same for a whole response body, which must be an array: anything else is an
// error, never an empty list, so that a broken response removes nothing.
template <typename T>
Result<QList<T>> decodeList(const QJsonValue& body, QStringView source)
{
    if (!body.isArray())
        return Error { QStringLiteral("The response from %1 is not a JSON array").arg(source) };
    return decodeList<T>(body.toArray(), source);
}

// Reads the current row of `rows` into `record`; `layout` is shared by the
// rows of one response.
template <typename T>
std::optional<Error> decodeRowInto(const JsonRows& rows, RowLayout& layout, T& record)
{
    layout.fill(rows, FieldKeys::of<T>());
    RowReader reader(layout, timestampsOf<T>());
    T::visit(record, reader);
    return reader.error();
}

// The current row of `rows` as a record.
template <typename T>
Result<T> decodeRow(const JsonRows& rows, RowLayout& layout)
{
    T record {};
    if (std::optional<Error> failed = decodeRowInto(rows, layout, record))
        return *failed;
    return record;
}

// Every row of a response's JSON text straight into records, skipping (and
// logging) a row that does not decode as decodeList does; text that is no
// JSON array of rows is an error, never an empty list.
template <typename T>
Result<QList<T>> decodeRows(QByteArray json, QStringView source)
{
    QList<T> records;
    JsonRows rows(std::move(json));
    RowLayout layout;
    while (rows.next()) {
        if (!rows.rowIsObject()) {
            logSkippedRow(source, rows.rowIndex(), QStringLiteral("not a JSON object"));
            continue;
        }
        // Read in its place in the list: a record of forty fields moved twice
        // per row showed in a first sync's profile.
        T& record = records.emplace_back();
        if (const std::optional<Error> failed = decodeRowInto(rows, layout, record)) {
            records.removeLast();
            logSkippedRow(source, rows.rowIndex(), failed->message);
        }
    }
    if (!rows.error().isEmpty())
        return Error { rows.error() };
    return records;
}

// Whether a record is described by its fields alone: its visit() lists every
// column its fromJson() reads. One that reads more (a nested list beside its
// fields) declares `static constexpr bool readsMoreThanItsFields = true;`.
template <typename T>
constexpr bool isFieldRecord()
{
    if constexpr (requires { T::readsMoreThanItsFields; })
        return !T::readsMoreThanItsFields;
    else if constexpr (requires { T::visit(std::declval<T&>(), std::declval<KeyCollector&>()); })
        return true;
    else
        return false;
}

template <typename T>
concept FieldRecord = isFieldRecord<T>();

} // namespace RecordCoding

// Every query's rows of such a record are read from the response's bytes.
template <RecordCoding::FieldRecord T>
struct RowDecoding<T>
{
    static Result<QList<T>> decode(QByteArray text, const QString& source)
    {
        return RecordCoding::decodeRows<T>(std::move(text), source);
    }
};
