#include "RecordCoding.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QVariant>

#include <cmath>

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
    return QStringLiteral("expected %1, found %2").arg(what, typeName(value));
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
    const double number = value.toDouble();
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!std::isfinite(number) || std::trunc(number) != number || number >= limit || number < -limit)
        return std::nullopt;
    return qint64(number);
}

// Whether the text after its time separator ends in "Z", "+hh", "+hhmm" or
// "+hh:mm" (or "-"). Checked by hand: a pull reads tens of thousands of
// timestamps, and two patterns per timestamp showed in its profile.
bool hasOffset(const QString& text)
{
    qsizetype timeStart = -1;
    for (qsizetype i = 0; i < text.size() && timeStart < 0; ++i) {
        if (text[i] == u'T' || text[i] == u't' || text[i] == u' ')
            timeStart = i;
    }
    if (timeStart < 0)
        return false;
    const QStringView tail = QStringView(text).mid(timeStart);
    const qsizetype n = tail.size();
    auto digit = [&](qsizetype fromEnd) { return tail[n - fromEnd] >= u'0' && tail[n - fromEnd] <= u'9'; };
    auto sign = [&](qsizetype fromEnd) {
        return n >= fromEnd && (tail[n - fromEnd] == u'+' || tail[n - fromEnd] == u'-');
    };
    if (tail.back() == u'Z' || tail.back() == u'z')
        return true;
    if (n < 3 || !digit(1) || !digit(2))
        return false;
    if (sign(3))
        return true;
    if (sign(5) && digit(3) && digit(4))
        return true;
    return sign(6) && tail[n - 3] == u':' && digit(4) && digit(5);
}

} // namespace

namespace RecordCoding {

namespace {

// The hyphenated 36-character form, checked by hand: a pull reads several ids
// on each of tens of thousands of rows.
bool isHyphenatedUuid(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (hyphen ? c != u'-' : !hex)
            return false;
    }
    return true;
}

} // namespace

std::optional<QUuid> parseUuid(const QString& text)
{
    // Exactly the 36-character hyphenated form, in either case: nothing before
    // or after it (a trailing newline included), no braces.
    if (text.size() != 36 || !isHyphenatedUuid(text))
        return std::nullopt;
    return QUuid::fromString(text);
}

QString dateText(const QDateTime& date)
{
    return Iso8601::format(date, Iso8601::Fraction::Milliseconds);
}

std::optional<QDateTime> parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (hasOffset(trimmed))
        return Iso8601::parse(trimmed);
    return Iso8601::parse(QString(trimmed + u'Z'));
}

QJsonObject convertFromSnakeCase(const QJsonObject& object)
{
    QJsonObject converted;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        qsizetype first = 0;
        while (first < key.size() && key[first] == u'_')
            ++first;
        qsizetype last = key.size();
        while (last > first && key[last - 1] == u'_')
            --last;
        QString camel = key.left(first);
        bool upperNext = false;
        for (qsizetype i = first; i < last; ++i) {
            if (key[i] == u'_') {
                upperNext = true;
                continue;
            }
            camel += upperNext ? key[i].toUpper() : key[i];
            upperNext = false;
        }
        camel += key.mid(last);
        converted.insert(camel, it.value());
    }
    return converted;
}

JsonReader::JsonReader(const QJsonObject& object)
    : m_object(object)
{ }

std::optional<QJsonValue> JsonReader::required(const char* key)
{
    if (m_error)
        return std::nullopt;
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined()) {
        m_error = Error { QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)) };
        return std::nullopt;
    }
    if (value.isNull()) {
        m_error = Error { QStringLiteral("null value for key \"%1\"").arg(QLatin1String(key)) };
        return std::nullopt;
    }
    return value;
}

void JsonReader::fail(const char* key, const QString& what)
{
    m_error = Error { QStringLiteral("wrong value for key \"%1\": %2").arg(QLatin1String(key), what) };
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
    const std::optional<QDateTime> date = value.isString() ? parseDate(value.toString()) : std::nullopt;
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

JsonWriter::JsonWriter(AbsentOptional absent)
    : m_absent(absent)
{ }

void JsonWriter::operator()(const char* key, const QUuid& field)
{
    m_object.insert(QLatin1String(key), uuidText(field));
}

void JsonWriter::operator()(const char* key, const QString& field)
{
    m_object.insert(QLatin1String(key), field);
}

void JsonWriter::operator()(const char* key, qint64 field)
{
    m_object.insert(QLatin1String(key), field);
}

void JsonWriter::operator()(const char* key, double field)
{
    m_object.insert(QLatin1String(key), field);
}

void JsonWriter::operator()(const char* key, bool field)
{
    m_object.insert(QLatin1String(key), field);
}

void JsonWriter::operator()(const char* key, const QDateTime& field)
{
    m_object.insert(QLatin1String(key), dateText(field));
}

void JsonWriter::operator()(const char* key, const StringMap& field)
{
    QJsonObject object;
    for (auto it = field.begin(); it != field.end(); ++it)
        object.insert(it.key(), it.value());
    m_object.insert(QLatin1String(key), object);
}

void JsonWriter::operator()(const char* key, const NumberList& field)
{
    QJsonArray array;
    for (const qint64 number : field)
        array.append(number);
    m_object.insert(QLatin1String(key), array);
}

void logSkippedRow(QStringView source, qsizetype index, const QString& reason)
{
    Log::line(u"[Sync][ERROR]", {},
        QStringLiteral("Skipped row %1 of %2 that could not be decoded: %3")
            .arg(index)
            .arg(source)
            .arg(reason));
}

} // namespace RecordCoding
