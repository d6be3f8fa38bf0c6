#include "RowReader.h"

#include "FieldChecks.h"
#include "JsonReader.h"

#include <QJsonDocument>

#include <array>
#include <charconv>

namespace RecordCoding {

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
    return expectedText(what, typeName(value.type));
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

// A whole number that fits 64 bits, as the document reader takes it.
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
    return number ? asWholeNumber(*number) : std::nullopt;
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
        m_error = missingKey(key);
        return nullptr;
    }
    if (value->type == JsonRows::Type::Null) {
        m_error = nullValue(key);
        return nullptr;
    }
    return value;
}

void RowReader::fail(const char* key, const QString& what)
{
    m_error = wrongValue(key, what);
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

} // namespace RecordCoding
