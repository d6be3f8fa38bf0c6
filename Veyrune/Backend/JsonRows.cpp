#include "JsonRows.h"

#include <atomic>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(QByteArray& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The text of a JSON string without its escapes, as UTF-8.
QByteArray unescaped(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char kind = text[++i];
        switch (kind) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            auto unit = [&](qsizetype at) -> int {
                if (at + 4 > text.size())
                    return -1;
                int value = 0;
                for (qsizetype k = at; k < at + 4; ++k) {
                    const int digit = hexValue(text[k]);
                    if (digit < 0)
                        return -1;
                    value = value * 16 + digit;
                }
                return value;
            };
            const int first = unit(i + 1);
            if (first < 0) {
                out += "\xEF\xBF\xBD";
                break;
            }
            i += 4;
            char32_t code = char32_t(first);
            const bool high = first >= 0xD800 && first <= 0xDBFF;
            if (high && i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u') {
                const int second = unit(i + 3);
                if (second >= 0xDC00 && second <= 0xDFFF) {
                    code = 0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(second) - 0xDC00);
                    i += 6;
                }
            }
            if (code >= 0xD800 && code <= 0xDFFF)
                code = 0xFFFD;
            appendUtf8(out, code);
            break;
        }
        default: // '"', '\\', '/'
            out += kind;
        }
    }
    return out;
}

// The bytes of a little-endian word that end a run of plain string bytes ('"',
// '\\' or a control character), flagged by their high bit. Each test is the
// classic "has a zero byte" trick, whose lowest flag is always a true one.
quint64 stopBytes(quint64 word)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    const auto zeroBytes = [](quint64 v) { return (v - ones) & ~v & highs; };
    const quint64 belowSpace = (word - ones * 0x20) & ~word & highs;
    return zeroBytes(word ^ (ones * '"')) | zeroBytes(word ^ (ones * '\\')) | belowSpace;
}

bool stopsAString(char c)
{
    return c == '"' || c == '\\' || uchar(c) < 0x20;
}

// Where the run of string bytes that need no look from `at` ends: the first
// quote, backslash or control character, or the end. Strings are most of a
// response's bytes, so they are passed sixteen (or eight) at a time; most
// values and names end within the first sixteen.
qsizetype plainRunEnd(const QByteArray& json, qsizetype at)
{
    const char* data = json.constData();
    const qsizetype size = json.size();
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (at + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        // A byte is a control character when the larger of it and 0x1F is 0x1F.
        const __m128i stops
            = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl));
        if (const int mask = _mm_movemask_epi8(stops))
            return at + std::countr_zero(unsigned(mask));
        at += 16;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        while (at + qsizetype(sizeof(quint64)) <= size) {
            quint64 word;
            std::memcpy(&word, data + at, sizeof word);
            if (const quint64 stops = stopBytes(word))
                return at + std::countr_zero(stops) / 8;
            at += sizeof word;
        }
    }
    while (at < size && !stopsAString(data[at]))
        ++at;
    return at;
}

// Whether `count` bytes at `a` and `b` are the same; member names are short,
// and a call to memcmp cost more than comparing them here in words (the last
// word may overlap the one before).
Q_ALWAYS_INLINE bool sameBytes(const char* a, const char* b, qsizetype count)
{
    const auto load = [](const char* at, auto word) {
        std::memcpy(&word, at, sizeof word);
        return word;
    };
    if (count >= 8) {
        for (qsizetype i = 0; i < count - 8; i += 8) {
            if (load(a + i, quint64()) != load(b + i, quint64()))
                return false;
        }
        return load(a + count - 8, quint64()) == load(b + count - 8, quint64());
    }
    if (count >= 4)
        return load(a, quint32()) == load(b, quint32())
            && load(a + count - 4, quint32()) == load(b + count - 4, quint32());
    for (qsizetype i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Every order of member names read gets a number no other order has, in any
// response: a reader keeps what it matched under that number.
quint64 newKeyOrder()
{
    static std::atomic<quint64> last { 0 };
    return ++last;
}

// How many bytes the escape at the start of `text` (a backslash) spans, or 0
// when it is none JSON knows.
qsizetype escapeLength(QByteArrayView text)
{
    if (text.size() < 2)
        return 0;
    switch (text[1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        return 2;
    case 'u':
        if (text.size() < 6)
            return 0;
        for (qsizetype i = 2; i < 6; ++i) {
            if (hexValue(text[i]) < 0)
                return 0;
        }
        return 6;
    default:
        return 0;
    }
}

} // namespace

QString JsonRows::Value::toString() const
{
    if (escaped)
        return QString::fromUtf8(unescaped(text));
    // Most text is ASCII, which widens byte by byte into the string's own
    // buffer; Qt's decoder cost twice that for the short words of a row.
    QString string(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(string.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uchar byte = uchar(text[i]);
        if (byte >= 0x80)
            return QString::fromUtf8(text);
        out[i] = byte;
    }
    return string;
}

JsonRows::JsonRows(QByteArray json)
    : m_json(std::move(json))
{ }

bool JsonRows::fail(const char* what)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("The server's answer is not valid JSON (%1 at byte %2).")
                      .arg(QLatin1String(what))
                      .arg(m_at);
    m_done = true;
    return false;
}

// Called around every token: inlined, a call cost more than the usual no space.
Q_ALWAYS_INLINE void JsonRows::skipSpace()
{
    // Compact text has no space at most places: one test says so.
    while (m_at < m_json.size() && uchar(m_json.at(m_at)) <= ' ' && isSpace(m_json.at(m_at)))
        ++m_at;
}

bool JsonRows::next()
{
    if (m_done)
        return false;
    skipSpace();
    if (!m_started) {
        m_started = true;
        if (m_at >= m_json.size()) {
            // An empty answer holds no rows.
            m_done = true;
            return false;
        }
        if (m_json.at(m_at) != '[')
            return fail("expected a list of rows");
        ++m_at;
        skipSpace();
        if (m_at < m_json.size() && m_json.at(m_at) == ']') {
            ++m_at;
            m_done = true;
            skipSpace();
            return m_at == m_json.size() ? false : fail("text after the list");
        }
    } else {
        if (m_at >= m_json.size())
            return fail("unfinished list");
        if (m_json.at(m_at) == ']') {
            ++m_at;
            m_done = true;
            skipSpace();
            return m_at == m_json.size() ? false : fail("text after the list");
        }
        if (m_json.at(m_at) != ',')
            return fail("expected ',' between rows");
        ++m_at;
        skipSpace();
    }
    ++m_row;
    m_members.clear();
    if (!m_unescapedKeys.empty())
        m_unescapedKeys.clear();
    if (m_at < m_json.size() && m_json.at(m_at) == '{') {
        m_rowIsObject = true;
        return parseObject();
    }
    m_rowIsObject = false;
    Value ignored;
    return parseValue(ignored);
}

// The name of the member at `index`, the string at the cursor. Where the row
// before had a plain name at that place and the text holds exactly it and its
// closing quote, that is the whole string: the name has no escape and no
// control character, so it needs no scan.
Q_ALWAYS_INLINE bool JsonRows::parseKey(size_t index, QByteArrayView& key)
{
    if (index < m_lastKeys.size()) {
        const QByteArrayView known = m_lastKeys[index];
        const qsizetype start = m_at + 1;
        const qsizetype end = start + known.size();
        if (!known.isEmpty() && end < m_json.size() && m_json.at(end) == '"'
            && sameBytes(m_json.constData() + start, known.data(), known.size())) {
            key = QByteArrayView(m_json.constData() + start, known.size());
            m_at = end + 1;
            return true;
        }
    }
    m_sameKeys = false;
    Value name;
    if (!parseString(name))
        return false;
    key = name.text;
    if (name.escaped) {
        m_unescapedKeys.push_back(unescaped(name.text));
        key = m_unescapedKeys.back();
    }
    return true;
}

bool JsonRows::parseObject()
{
    ++m_at; // '{'
    skipSpace();
    m_sameKeys = true;
    if (m_at < m_json.size() && m_json.at(m_at) == '}') {
        ++m_at;
        skipSpace();
        settleKeyOrder();
        return true;
    }
    while (true) {
        if (m_at >= m_json.size() || m_json.at(m_at) != '"')
            return fail("expected a member name");
        Member& member = m_members.emplace_back();
        if (!parseKey(m_members.size() - 1, member.key))
            return false;
        skipSpace();
        if (m_at >= m_json.size() || m_json.at(m_at) != ':')
            return fail("expected ':'");
        ++m_at;
        skipSpace();
        if (!parseValue(member.value))
            return false;
        skipSpace();
        if (m_at >= m_json.size())
            return fail("unfinished row");
        if (m_json.at(m_at) == ',') {
            ++m_at;
            skipSpace();
            continue;
        }
        if (m_json.at(m_at) == '}') {
            ++m_at;
            skipSpace();
            settleKeyOrder();
            return true;
        }
        return fail("expected ',' or '}'");
    }
}

void JsonRows::settleKeyOrder()
{
    if (m_sameKeys && m_members.size() == m_lastKeys.size() && m_keyOrder != 0)
        return;
    m_keyOrder = newKeyOrder();
    m_lastKeys.resize(m_members.size());
    const char* textStart = m_json.constData();
    const char* textEnd = textStart + m_json.size();
    for (size_t i = 0; i < m_members.size(); ++i) {
        const QByteArrayView key = m_members[i].key;
        // An unescaped copy lives only as long as its row.
        const bool inText = key.data() >= textStart && key.data() < textEnd;
        m_lastKeys[i] = inText ? key : QByteArrayView();
    }
}

bool JsonRows::parseString(Value& value)
{
    const qsizetype start = ++m_at; // after '"'
    bool escaped = false;
    while (true) {
        m_at = plainRunEnd(m_json, m_at);
        if (m_at >= m_json.size())
            return fail("unfinished string");
        if (m_json.at(m_at) == '"') {
            value = { Type::String, QByteArrayView(m_json).sliced(start, m_at - start), escaped };
            ++m_at;
            return true;
        }
        if (m_json.at(m_at) != '\\')
            return fail("control character in a string");
        const qsizetype length = escapeLength(QByteArrayView(m_json).sliced(m_at));
        if (length == 0)
            return fail("unknown escape in a string");
        escaped = true;
        m_at += length;
    }
}

bool JsonRows::parseNumber(Value& value)
{
    const qsizetype start = m_at;
    const auto at = [&](auto test) { return m_at < m_json.size() && test(m_json.at(m_at)); };
    const auto is = [&](char wanted) { return at([wanted](char c) { return c == wanted; }); };
    const auto digits = [&] {
        const qsizetype first = m_at;
        while (at([](char c) { return c >= '0' && c <= '9'; }))
            ++m_at;
        return m_at > first;
    };
    if (is('-'))
        ++m_at;
    if (is('0'))
        ++m_at;
    else if (!digits())
        return fail("malformed number");
    if (is('.')) {
        ++m_at;
        if (!digits())
            return fail("malformed number");
    }
    if (is('e') || is('E')) {
        ++m_at;
        if (is('+') || is('-'))
            ++m_at;
        if (!digits())
            return fail("malformed number");
    }
    value = { Type::Number, QByteArrayView(m_json).sliced(start, m_at - start), false };
    return true;
}

// An object or array, every value in it checked; the record that reads the
// column reads its text.
bool JsonRows::parseContainer(Value& value)
{
    const qsizetype start = m_at;
    const char open = m_json.at(m_at);
    const char close = open == '{' ? '}' : ']';
    // Deeper than any column the program stores; the stack stays bounded.
    if (++m_depth > MaxDepth)
        return fail("nested too deeply");
    ++m_at;
    skipSpace();
    bool first = true;
    while (m_at >= m_json.size() || m_json.at(m_at) != close) {
        if (!first) {
            if (m_at >= m_json.size() || m_json.at(m_at) != ',')
                return fail(open == '{' ? "expected ',' or '}'" : "expected ',' or ']'");
            ++m_at;
            skipSpace();
        }
        first = false;
        Value member;
        if (open == '{') {
            if (m_at >= m_json.size() || m_json.at(m_at) != '"')
                return fail("expected a member name");
            if (!parseString(member))
                return false;
            skipSpace();
            if (m_at >= m_json.size() || m_json.at(m_at) != ':')
                return fail("expected ':'");
            ++m_at;
            skipSpace();
        }
        if (!parseValue(member))
            return false;
        skipSpace();
    }
    ++m_at;
    --m_depth;
    value = { open == '{' ? Type::Object : Type::Array, QByteArrayView(m_json).sliced(start, m_at - start),
        false };
    return true;
}

bool JsonRows::parseValue(Value& value)
{
    if (m_at >= m_json.size())
        return fail("expected a value");
    const char c = m_json.at(m_at);
    if (c == '"')
        return parseString(value);
    if (c == '{' || c == '[')
        return parseContainer(value);
    // The word's length is known here, so its compare is a word compare.
    auto literal = [&]<size_t Size>(const char(&word)[Size], Type type) {
        constexpr qsizetype length = Size - 1;
        if (m_json.size() - m_at >= length && std::memcmp(m_json.constData() + m_at, word, length) == 0) {
            m_at += length;
            value = { type, QByteArrayView(word, length), false };
            return true;
        }
        return fail("unknown word");
    };
    if (c == 't')
        return literal("true", Type::Bool);
    if (c == 'f')
        return literal("false", Type::Bool);
    if (c == 'n')
        return literal("null", Type::Null);
    if (c == '-' || (c >= '0' && c <= '9'))
        return parseNumber(value);
    return fail("unexpected character");
}
