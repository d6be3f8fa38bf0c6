#include "JsonReader.h"

#include "FieldChecks.h"

#include <QJsonArray>
#include <QVariant>

namespace RecordCoding {

namespace {

QString typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("null");
    }
}

QString expected(const QString& what, const QJsonValue& value)
{
    return expectedText(what, typeName(value));
}

// A JSON number with a whole value that fits 64 bits. Integers keep their exact
// value (Qt holds them as 64-bit integers); a number written with a zero fraction
// such as 120.0 is whole as well.
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    return asWholeNumber(value.toDouble());
}

} // namespace

JsonReader::JsonReader(const QJsonObject& object, Timestamps timestamps)
    : m_object(object)
    , m_timestamps(timestamps)
{ }

std::optional<QJsonValue> JsonReader::required(const char* key)
{
    if (m_error)
        return std::nullopt;
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined()) {
        m_error = missingKey(key);
        return std::nullopt;
    }
    if (value.isNull()) {
        m_error = nullValue(key);
        return std::nullopt;
    }
    return value;
}

void JsonReader::fail(const char* key, const QString& what)
{
    m_error = wrongValue(key, what);
}

void JsonReader::operator()(const char* key, QUuid& field)
{
    readRequired(key, field);
}

void JsonReader::read(const char* key, const QJsonValue& value, QUuid& field)
{
    const std::optional<QUuid> id = value.isString() ? parseUuid(value.toString()) : std::nullopt;
    if (!id)
        return fail(key,
            value.isString() ? QStringLiteral("\"%1\" is no UUID").arg(value.toString())
                             : expected(QStringLiteral("a UUID string"), value));
    field = *id;
}

void JsonReader::operator()(const char* key, QString& field)
{
    readRequired(key, field);
}

void JsonReader::read(const char* key, const QJsonValue& value, QString& field)
{
    if (!value.isString())
        return fail(key, expected(QStringLiteral("a string"), value));
    field = value.toString();
    keepWithinStoredLimit(key, field);
}

void JsonReader::operator()(const char* key, qint64& field)
{
    readRequired(key, field);
}

void JsonReader::read(const char* key, const QJsonValue& value, qint64& field)
{
    const std::optional<qint64> number = wholeNumber(value);
    if (!number)
        return fail(key,
            value.isDouble() ? QStringLiteral("expected a whole number, found %1").arg(value.toDouble())
                             : expected(QStringLiteral("an integer"), value));
    field = *number;
}

void JsonReader::operator()(const char* key, double& field)
{
    readRequired(key, field);
}

void JsonReader::read(const char* key, const QJsonValue& value, double& field)
{
    if (!value.isDouble())
        return fail(key, expected(QStringLiteral("a number"), value));
    field = value.toDouble();
}

void JsonReader::operator()(const char* key, bool& field)
{
    readRequired(key, field);
}

void JsonReader::read(const char* key, const QJsonValue& value, bool& field)
{
    if (!value.isBool())
        return fail(key, expected(QStringLiteral("a boolean"), value));
    field = value.toBool();
}

void JsonReader::operator()(const char* key, QDateTime& field)
{
    readRequired(key, field);
}

void JsonReader::read(const char* key, const QJsonValue& value, QDateTime& field)
{
    const std::optional<QDateTime> date
        = value.isString() ? parseTimestamp(value.toString(), m_timestamps) : std::nullopt;
    if (!date)
        return fail(key,
            value.isString() ? QStringLiteral("\"%1\" is no ISO-8601 date and time").arg(value.toString())
                             : expected(QStringLiteral("a date string"), value));
    field = *date;
}

void JsonReader::operator()(const char* key, StringMap& field)
{
    readRequired(key, field);
}

void JsonReader::read(const char* key, const QJsonValue& value, StringMap& field)
{
    if (!value.isObject())
        return fail(key, expected(QStringLiteral("an object of strings"), value));
    StringMap map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return fail(
                key, QStringLiteral("member \"%1\" is %2, not a string").arg(it.key(), typeName(it.value())));
        map.insert(it.key(), it.value().toString());
    }
    field = map;
}

void JsonReader::operator()(const char* key, NumberList& field)
{
    readRequired(key, field);
}

void JsonReader::read(const char* key, const QJsonValue& value, NumberList& field)
{
    if (!value.isArray())
        return fail(key, expected(QStringLiteral("an array of whole numbers"), value));
    NumberList numbers;
    for (const QJsonValue& element : value.toArray()) {
        const std::optional<qint64> number = wholeNumber(element);
        if (!number)
            return fail(key, QStringLiteral("an element is %1, not a whole number").arg(typeName(element)));
        numbers.append(*number);
    }
    field = numbers;
}

} // namespace RecordCoding
