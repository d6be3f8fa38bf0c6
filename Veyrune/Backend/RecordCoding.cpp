#include "RecordCoding.h"

#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <QLocale>
#include <QVariant>

#include <QJsonDocument>

#include <QVarLengthArray>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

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
bool hasOffset(QStringView text)
{
    qsizetype timeStart = -1;
    for (qsizetype i = 0; i < text.size() && timeStart < 0; ++i) {
        if (text[i] == u'T' || text[i] == u't' || text[i] == u' ')
            timeStart = i;
    }
    if (timeStart < 0)
        return false;
    const QStringView tail = text.mid(timeStart);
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

// parseDate() of a view: the response reader hands it text it has not made a
// string of.
std::optional<QDateTime> parseDateView(QStringView text)
{
    text = text.trimmed();
    if (hasOffset(text))
        return Iso8601::parse(text);
    // Text without an offset is UTC; a timestamp fits the buffer, longer text is
    // no timestamp and fails all the same.
    QVarLengthArray<char16_t, 48> withZone(text.utf16(), text.utf16() + text.size());
    withZone.append(u'Z');
    return Iso8601::parse(QStringView(withZone.constData(), withZone.size()));
}

std::optional<QDateTime> parseTimestamp(QStringView text, Timestamps accepted)
{
    if (accepted == Timestamps::OrBareDate && text.size() == 10) {
        if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
            return QDateTime(day, QTime(0, 0), Qt::UTC);
    }
    return parseDateView(text);
}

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
    return parseDateView(text);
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

namespace {

// The columns whose texts the store bounds, by their longest length: what
// another user wrote is cut to it once, where the row is read.
qsizetype storedLimitOf(const char* column)
{
    struct Bound
    {
        const char* column;
        qsizetype limit;
    };
    static constexpr Bound bounds[] = { { "title", TextLimits::title }, { "name", TextLimits::title },
        { "display_name", TextLimits::title }, { "author_name", TextLimits::title },
        { "category_name", TextLimits::title }, { "file_name", TextLimits::title },
        { "partner_name", TextLimits::title }, { "habit_owner_name", TextLimits::title },
        { "completed_by_name", TextLimits::title }, { "deleted_by_name", TextLimits::title },
        { "item_title", TextLimits::title }, { "location", TextLimits::title },
        { "item_location", TextLimits::title }, { "label", TextLimits::title },
        { "team_name", TextLimits::title }, { "inviter_display_name", TextLimits::title },
        { "description", TextLimits::text }, { "text", TextLimits::text }, { "notes", TextLimits::text },
        { "personal_notes", TextLimits::text }, { "note", TextLimits::text },
        { "item_description", TextLimits::text }, { "cancellation_reason", TextLimits::text },
        { "reschedule_reason", TextLimits::text } };
    for (const Bound& bound : bounds) {
        if (std::strcmp(bound.column, column) == 0)
            return bound.limit;
    }
    return 0;
}

// A read text of a bounded column, cut to its length. Every text within the
// shortest bound is taken as it is without looking at its column.
void keepWithinStoredLimit(const char* column, QString& field)
{
    if (field.size() <= TextLimits::title)
        return;
    if (const qsizetype limit = storedLimitOf(column))
        field = TextLimits::cut(field, limit);
}

} // namespace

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

namespace {

QString typeName(JsonRows::Type type)
{
    switch (type) {
    case JsonRows::Type::Bool:
        return QStringLiteral("a boolean");
    case JsonRows::Type::Number:
        return QStringLiteral("a number");
    case JsonRows::Type::String:
        return QStringLiteral("a string");
    case JsonRows::Type::Array:
        return QStringLiteral("an array");
    case JsonRows::Type::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("null");
    }
}

QString expected(const QString& what, const JsonRows::Value& value)
{
    return QStringLiteral("expected %1, found %2").arg(what, typeName(value.type));
}

std::optional<double> numberOf(const JsonRows::Value& value)
{
    double number = 0;
    const auto [end, error]
        = std::from_chars(value.text.data(), value.text.data() + value.text.size(), number);
    if (error != std::errc() || end != value.text.data() + value.text.size())
        return std::nullopt;
    return number;
}

// A whole number that fits 64 bits, as wholeNumber() takes it from a document.
std::optional<qint64> wholeNumberOf(const JsonRows::Value& value)
{
    if (value.type != JsonRows::Type::Number)
        return std::nullopt;
    const char* first = value.text.data();
    const char* last = first + value.text.size();
    qint64 integer = 0;
    const auto [end, error] = std::from_chars(first, last, integer);
    if (error == std::errc() && end == last)
        return integer;
    const std::optional<double> number = numberOf(value);
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || *number >= limit
        || *number < -limit)
        return std::nullopt;
    return qint64(*number);
}

constexpr std::array<signed char, 256> hexDigits = [] {
    std::array<signed char, 256> digits {};
    digits.fill(-1);
    for (int i = 0; i < 10; ++i)
        digits[size_t('0' + i)] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        digits[size_t('a' + i)] = static_cast<signed char>(10 + i);
        digits[size_t('A' + i)] = static_cast<signed char>(10 + i);
    }
    return digits;
}();

// The hyphenated 36-character form in either case, checked and read in one
// pass: a pull reads several ids on each of tens of thousands of rows.
std::optional<QUuid> uuidOfText(QByteArrayView text)
{
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    // Where each byte's two hex digits stand, around the hyphens.
    static constexpr std::array<qsizetype, 16> digitsAt { 0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30,
        32, 34 };
    std::array<uchar, 16> bytes {};
    int invalid = 0;
    for (size_t k = 0; k < bytes.size(); ++k) {
        const int high = hexDigits[uchar(text[digitsAt[k]])];
        const int low = hexDigits[uchar(text[digitsAt[k] + 1])];
        invalid |= high | low;
        bytes[k] = uchar(high << 4 | low);
    }
    if (invalid < 0)
        return std::nullopt;
    const auto word = [&](size_t at, size_t count) {
        uint value = 0;
        for (size_t k = at; k < at + count; ++k)
            value = value << 8 | bytes[k];
        return value;
    };
    return QUuid(word(0, 4), ushort(word(4, 2)), ushort(word(6, 2)), bytes[8], bytes[9], bytes[10], bytes[11],
        bytes[12], bytes[13], bytes[14], bytes[15]);
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[size_t(month - 1)];
}

// Days from 1970-01-01 to a day of the proleptic Gregorian calendar of a
// year from 1 on (the civil-from-days algorithm, turned around).
constexpr qint64 daysSinceEpoch(int year, int month, int day)
{
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64(era) * 146097 + dayOfEra - 719468;
}

static_assert(daysSinceEpoch(1970, 1, 1) == 0);
static_assert(daysSinceEpoch(2000, 3, 1) == 11017);
static_assert(daysSinceEpoch(1, 1, 1) == -719162);

// The forms the server and this client write ("2026-01-05T10:00:00.123456+00:00",
// "2026-01-05T10:00:00.123Z"), read straight from the bytes: a pull reads two
// on each of tens of thousands of rows. Any other text is left to
// parseTimestamp(), whose rules this keeps (valid date and time, at most nine
// fraction digits read to the millisecond, an instant within years 1 to 9999).
std::optional<QDateTime> commonTimestamp(QByteArrayView text)
{
    const auto number = [&](qsizetype at, qsizetype count, int& out) {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (i >= text.size() || text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        out = value;
        return true;
    };
    const auto charAt = [&](qsizetype at) { return at < text.size() ? text[at] : '\0'; };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(0, 4, year) || charAt(4) != '-' || !number(5, 2, month) || charAt(7) != '-'
        || !number(8, 2, day) || charAt(10) != 'T' || !number(11, 2, hour) || charAt(13) != ':'
        || !number(14, 2, minute) || charAt(16) != ':' || !number(17, 2, second))
        return std::nullopt;
    qsizetype at = 19;
    int milliseconds = 0;
    if (charAt(at) == '.') {
        const qsizetype first = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (at - first < 3)
                milliseconds = milliseconds * 10 + (text[at] - '0');
            ++at;
        }
        const qsizetype count = at - first;
        if (count == 0 || count > 9)
            return std::nullopt;
        for (qsizetype i = count; i < 3; ++i)
            milliseconds *= 10;
    }
    int offsetMinutes = 0;
    if (at + 1 == text.size() && text[at] == 'Z') {
        // UTC
    } else if (at + 6 == text.size() && (text[at] == '+' || text[at] == '-') && text[at + 3] == ':') {
        int hours = 0, minutes = 0;
        if (!number(at + 1, 2, hours) || !number(at + 4, 2, minutes) || hours > 23 || minutes > 59)
            return std::nullopt;
        offsetMinutes = (text[at] == '-' ? -1 : 1) * (hours * 60 + minutes);
    } else {
        return std::nullopt;
    }
    // QDate's and QTime's rules (no year 0, second 60 refused), by hand: the
    // calls into Qt were half of a timestamp's cost.
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23
        || minute > 59 || second > 59)
        return std::nullopt;
    constexpr qint64 msPerDay = 86'400'000;
    constexpr qint64 earliest = daysSinceEpoch(1, 1, 1) * msPerDay;
    constexpr qint64 pastLatest = daysSinceEpoch(10000, 1, 1) * msPerDay;
    const qint64 msecs = daysSinceEpoch(year, month, day) * msPerDay
        + ((hour * 60 + minute - offsetMinutes) * 60 + second) * qint64(1000) + milliseconds;
    if (msecs < earliest || msecs >= pastLatest)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

} // namespace

int FieldKeys::fieldOf(QByteArrayView name) const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == name)
            return int(i);
    }
    return -1;
}

void RowLayout::fill(const JsonRows& rows, const FieldKeys& keys)
{
    const std::vector<JsonRows::Member>& members = rows.members();
    m_values.assign(keys.size(), nullptr);
    if (rows.keyOrder() != m_keyOrder || m_fieldOfMember.size() != members.size()) {
        // The last texts are views of the rows that set the order before: of
        // another response, maybe, whose bytes are gone.
        m_lastTexts.assign(keys.size(), {});
        m_keyOrder = rows.keyOrder();
        m_fieldOfMember.resize(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            const int field = keys.fieldOf(members[i].key);
            const bool taken = field >= 0 && m_values[size_t(field)];
            m_fieldOfMember[i] = taken ? -1 : field;
            if (field >= 0 && !taken)
                m_values[size_t(field)] = &members[i].value;
        }
        return;
    }
    for (size_t i = 0; i < members.size(); ++i) {
        if (const int field = m_fieldOfMember[i]; field >= 0)
            m_values[size_t(field)] = &members[i].value;
    }
}

QString RowLayout::plainText(size_t field, QByteArrayView text)
{
    LastText& last = m_lastTexts[field];
    if (last.bytes.size() == text.size() && !last.text.isNull()
        && std::memcmp(last.bytes.data(), text.data(), size_t(text.size())) == 0)
        return last.text;
    last.text = JsonRows::Value { JsonRows::Type::String, text, false }.toString();
    last.bytes = text;
    return last.text;
}

RowReader::RowReader(RowLayout& layout, Timestamps timestamps)
    : m_layout(layout)
    , m_timestamps(timestamps)
{ }

const JsonRows::Value* RowReader::required(const char* key)
{
    const JsonRows::Value* value = m_layout.value(m_field++);
    if (m_error)
        return nullptr;
    if (!value) {
        m_error = Error { QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)) };
        return nullptr;
    }
    if (value->type == JsonRows::Type::Null) {
        m_error = Error { QStringLiteral("null value for key \"%1\"").arg(QLatin1String(key)) };
        return nullptr;
    }
    return value;
}

void RowReader::fail(const char* key, const QString& what)
{
    m_error = Error { QStringLiteral("wrong value for key \"%1\": %2").arg(QLatin1String(key), what) };
}

void RowReader::operator()(const char* key, QUuid& field)
{
    readRequired(key, field);
}

void RowReader::read(const char* key, const JsonRows::Value& value, QUuid& field)
{
    if (value.type != JsonRows::Type::String)
        return fail(key, expected(QStringLiteral("a UUID string"), value));
    const std::optional<QUuid> id = value.escaped ? std::nullopt : uuidOfText(value.text);
    if (!id)
        return fail(key, QStringLiteral("\"%1\" is no UUID").arg(value.toString()));
    field = *id;
}

void RowReader::operator()(const char* key, QString& field)
{
    readRequired(key, field);
}

void RowReader::read(const char* key, const JsonRows::Value& value, QString& field)
{
    if (value.type != JsonRows::Type::String)
        return fail(key, expected(QStringLiteral("a string"), value));
    // The field being read is the one before the reader's next.
    field = value.escaped ? value.toString() : m_layout.plainText(m_field - 1, value.text);
    keepWithinStoredLimit(key, field);
}

void RowReader::operator()(const char* key, qint64& field)
{
    readRequired(key, field);
}

void RowReader::read(const char* key, const JsonRows::Value& value, qint64& field)
{
    const std::optional<qint64> number = wholeNumberOf(value);
    if (!number)
        return fail(key,
            value.type == JsonRows::Type::Number
                ? QStringLiteral("expected a whole number, found %1").arg(numberOf(value).value_or(0))
                : expected(QStringLiteral("an integer"), value));
    field = *number;
}

void RowReader::operator()(const char* key, double& field)
{
    readRequired(key, field);
}

void RowReader::read(const char* key, const JsonRows::Value& value, double& field)
{
    const std::optional<double> number
        = value.type == JsonRows::Type::Number ? numberOf(value) : std::optional<double>();
    if (!number)
        return fail(key, expected(QStringLiteral("a number"), value));
    field = *number;
}

void RowReader::operator()(const char* key, bool& field)
{
    readRequired(key, field);
}

void RowReader::read(const char* key, const JsonRows::Value& value, bool& field)
{
    if (value.type != JsonRows::Type::Bool)
        return fail(key, expected(QStringLiteral("a boolean"), value));
    field = value.isTrue();
}

void RowReader::operator()(const char* key, QDateTime& field)
{
    readRequired(key, field);
}

void RowReader::read(const char* key, const JsonRows::Value& value, QDateTime& field)
{
    if (value.type != JsonRows::Type::String)
        return fail(key, expected(QStringLiteral("a date string"), value));
    if (!value.escaped) {
        if (const std::optional<QDateTime> date = commonTimestamp(value.text)) {
            field = *date;
            return;
        }
    }
    const QString text = value.toString();
    const std::optional<QDateTime> date = parseTimestamp(text, m_timestamps);
    if (!date)
        return fail(key, QStringLiteral("\"%1\" is no ISO-8601 date and time").arg(text));
    field = *date;
}

void RowReader::operator()(const char* key, StringMap& field)
{
    readRequired(key, field);
}

void RowReader::operator()(const char* key, NumberList& field)
{
    readRequired(key, field);
}

// Rare columns (the profile preferences, the days of an unavailable block):
// read through a document, with the document reader's checks.
template <typename T>
void RowReader::readThroughDocument(const char* key, const JsonRows::Value& value, T& field)
{
    const QByteArray text = "{\"v\":" + value.text.toByteArray() + '}';
    QJsonObject holder;
    holder.insert(QLatin1String(key), QJsonDocument::fromJson(text).object().value(QLatin1String("v")));
    JsonReader reader(holder);
    reader(key, field);
    if (reader.error())
        m_error = reader.error();
}

void RowReader::read(const char* key, const JsonRows::Value& value, StringMap& field)
{
    readThroughDocument(key, value, field);
}

void RowReader::read(const char* key, const JsonRows::Value& value, NumberList& field)
{
    readThroughDocument(key, value, field);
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

namespace {

void appendJsonString(QByteArray& out, const QByteArray& utf8)
{
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (uchar(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[uchar(c) >> 4];
                out += hex[uchar(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

JsonTextWriter::JsonTextWriter()
{
    m_text.reserve(512);
    m_text += '{';
}

void JsonTextWriter::writeKey(const char* key)
{
    if (!m_first)
        m_text += ',';
    m_first = false;
    m_text += '"';
    m_text += key;
    m_text += "\":";
}

void JsonTextWriter::operator()(const char* key, const QUuid& field)
{
    writeKey(key);
    appendJsonString(m_text, uuidText(field).toLatin1());
}

void JsonTextWriter::operator()(const char* key, const QString& field)
{
    writeKey(key);
    appendJsonString(m_text, field.toUtf8());
}

void JsonTextWriter::operator()(const char* key, qint64 field)
{
    writeKey(key);
    m_text += QByteArray::number(field);
}

void JsonTextWriter::operator()(const char* key, double field)
{
    writeKey(key);
    m_text += std::isfinite(field) ? QByteArray::number(field, 'g', QLocale::FloatingPointShortest)
                                   : QByteArrayLiteral("null");
}

void JsonTextWriter::operator()(const char* key, bool field)
{
    writeKey(key);
    m_text += field ? "true" : "false";
}

void JsonTextWriter::operator()(const char* key, const QDateTime& field)
{
    writeKey(key);
    appendJsonString(m_text, dateText(field).toLatin1());
}

void JsonTextWriter::operator()(const char* key, const StringMap& field)
{
    writeKey(key);
    m_text += '{';
    bool first = true;
    for (auto it = field.begin(); it != field.end(); ++it) {
        if (!first)
            m_text += ',';
        first = false;
        appendJsonString(m_text, it.key().toUtf8());
        m_text += ':';
        appendJsonString(m_text, it.value().toUtf8());
    }
    m_text += '}';
}

void JsonTextWriter::operator()(const char* key, const NumberList& field)
{
    writeKey(key);
    m_text += '[';
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (i > 0)
            m_text += ',';
        m_text += QByteArray::number(field[i]);
    }
    m_text += ']';
}

QByteArray JsonTextWriter::text()
{
    m_text += '}';
    return std::move(m_text);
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
